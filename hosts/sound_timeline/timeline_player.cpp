#include "hosts/sound_timeline/timeline_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bc {

TimelinePlayer::TimelinePlayer(SoundTimeline& timeline, int sampleRateHz, float amplitude, int bufferFrames)
    : timeline_(timeline),
      renderer_(sampleRateHz, amplitude),
      latency_(bufferFrames + std::max(std::int64_t{bufferFrames},
                                       static_cast<std::int64_t>(std::llround(kMarginSeconds * sampleRateHz)))),
      tolerance_(std::max(1, bufferFrames / 2)),
      stallGap_(std::max(4 * Cycles{bufferFrames} * kCyclesPerSecond / sampleRateHz,
                         static_cast<Cycles>(kStallSeconds * kCyclesPerSecond))),
      mostLag_(static_cast<std::int64_t>(kMostLagSeconds * sampleRateHz)) {}

void TimelinePlayer::catchUp(bool dropBells) {
    for (;;) {
        const std::optional<SoundEvent> event = timeline_.peek();
        if (!event) break;
        if (renderer_.sampleOf(*event) > position_) return;
        if (!dropBells || event->kind != SoundEvent::Kind::Bell) renderer_.apply(*event);
        timeline_.pop();
    }
    if (const std::optional<SoundEvent> lost = timeline_.lostTone()) renderer_.apply(*lost);
}

void TimelinePlayer::fill(float* out, std::size_t count, Cycles now) {
    const std::int64_t target = sampleAt(now, renderer_.sampleRateHz()) - latency_;
    const std::int64_t drift = position_ - target;
    const bool stalled = started_ && (now - lastCall_ > stallGap_ || drift < -mostLag_);
    if (!started_) {
        // A sound published before the device's first call (a device takes
        // a while to start) plays from its start.
        const std::optional<SoundEvent> first = timeline_.peek();
        position_ = first ? std::clamp(renderer_.sampleOf(*first), target - mostLag_, target) : target;
    } else if (stalled) {
        position_ = target;
    } else if (renderer_.idle() && std::abs(drift) > tolerance_) {
        // Catching up in silence stops at the start of the next sound, so that it starts on its sample.
        const std::optional<SoundEvent> next = timeline_.peek();
        const std::int64_t start = next ? renderer_.sampleOf(*next) : target;
        position_ = target > position_ && start < target ? std::max(position_, start) : target;
    }
    started_ = true;
    lastCall_ = now;
    catchUp(stalled);
    std::size_t done = 0;
    while (done < count) {
        std::int64_t until = position_ + static_cast<std::int64_t>(count - done);
        if (const std::optional<SoundEvent> event = timeline_.peek()) {
            const std::int64_t due = renderer_.sampleOf(*event);
            // Published just now for a sample already passed: it sounds from here.
            if (due <= position_) {
                catchUp(false);
                continue;
            }
            until = std::min(until, due);
        }
        const auto length = static_cast<std::size_t>(until - position_);
        renderer_.render(out + done, length);
        done += length;
        position_ = until;
        catchUp(false);
    }
}

}  // namespace bc
