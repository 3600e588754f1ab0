/*
 * Turns queued speaker events into audio buffers along one sample position that trails the host's
 * clock. fill first decides whether that position may jump (first call, stall or idle renderer),
 * then alternates between rendering up to the next event and applying what has come due. The pace
 * measured across calls feeds back into where the position is aimed in silence. None of this state
 * is locked, so two calls of fill must not overlap.
 */
#include "hosts/sound_timeline/timeline_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace bc {

// At 48000 Hz a buffer of 512 frames gives a latency of 512 + 1920 = 2432 samples, and one of 2048
// frames gives 2048 + 2048 = 4096.
TimelinePlayer::TimelinePlayer(SoundTimeline& timeline, int sampleRateHz, float amplitude, int bufferFrames)
    : timeline_(timeline),
      renderer_(sampleRateHz, amplitude),
      latency_(bufferFrames + std::max(std::int64_t{bufferFrames},
                                       static_cast<std::int64_t>(std::llround(kMarginSeconds * sampleRateHz)))),
      tolerance_(std::max(1, bufferFrames / 2)),
      stallGap_(std::max(4 * Cycles{bufferFrames} * kCyclesPerSecond / sampleRateHz,
                         static_cast<Cycles>(kStallSeconds * kCyclesPerSecond))),
      mostLag_(static_cast<std::int64_t>(kMostLagSeconds * sampleRateHz)),
      shortestSilence_(static_cast<std::int64_t>(kShortestSilenceSeconds * sampleRateHz)) {}

void TimelinePlayer::catchUp(bool dropBells) {
    for (;;) {
        const std::optional<SoundEvent> event = timeline_.peek();
        if (!event) break;
        // The sample is worked out before apply, since applying a tone or stop changes what
        // sampleOf measures from. Returning here also skips lostTone, which is consulted once the
        // queue is empty.
        if (renderer_.sampleOf(*event) > position_) return;
        if (!dropBells || event->kind != SoundEvent::Kind::Bell) renderer_.apply(*event);
        timeline_.pop();
    }
    if (const std::optional<SoundEvent> lost = timeline_.lostTone()) renderer_.apply(*lost);
}

std::int64_t TimelinePlayer::headroom(Cycles now) const {
    const int rate = renderer_.sampleRateHz();
    const std::int64_t elapsed = sampleAt(now, rate) - sampleAt(paceFrom_, rate);
    if (!paceSettled_ || elapsed < static_cast<std::int64_t>(kPaceSeconds * rate)) return 0;
    // If 4848 samples were taken while the clock advanced 4800 at 48000 Hz, the pace is 1.01 and
    // the headroom 0.01 * 1.2 * 48000 = 576 samples.
    const double pace = std::min(kMostPace, static_cast<double>(taken_) / static_cast<double>(elapsed));
    return pace > 1 ? std::llround((pace - 1) * kLongestSoundSeconds * rate) : 0;
}

void TimelinePlayer::moveTo(std::int64_t position, std::int64_t target) {
    position_ = position;
    allowedLag_ = mostLag_ + std::max(std::int64_t{0}, target - position);
}

void TimelinePlayer::fill(float* out, std::size_t count, Cycles now) {
    const std::int64_t target = sampleAt(now, renderer_.sampleRateHz()) - latency_;
    const bool stalled = started_ && (now - lastCall_ > stallGap_ || position_ - target < -allowedLag_);
    const std::optional<SoundEvent> next = timeline_.peek();
    const std::int64_t start = next ? renderer_.sampleOf(*next) : std::numeric_limits<std::int64_t>::max();
    const auto settling = static_cast<Cycles>(kPaceSeconds * kCyclesPerSecond);
    // Besides the first call and a stall, this runs once more 0.1 s after either, and that time
    // marks the pace as settled.
    if (!started_ || stalled || (!paceSettled_ && now - paceFrom_ >= settling)) {
        paceSettled_ = started_ && !stalled;
        paceFrom_ = now;
        taken_ = 0;
    }
    if (!started_) {
        // A sound published before the device's first call (a device takes
        // a while to start) plays whole from its start.
        moveTo(std::min(start, target), target);
    } else if (stalled) {
        moveTo(target, target);
    } else if (renderer_.idle()) {
        const std::int64_t aim = target - headroom(now);
        if (start < position_) {
            // Published after its sample had passed in silence: it starts from its first sample, a little late.
            moveTo(start, target);
        } else if (std::abs(position_ - aim) > tolerance_) {
            // Catching up in silence stops short of the next sound, so that
            // it starts on its sample after a silence of its own.
            const std::int64_t limit = start == std::numeric_limits<std::int64_t>::max() ? start : start - shortestSilence_;
            // With the position at 1000, the aim at 20000 and a sound at 25000, the limit at 48000
            // Hz is 13000 and the jump ends there. An aim behind the position wins the min, so the
            // silence grows instead.
            moveTo(std::min(aim, std::max(position_, limit)), target);
        }
    }
    started_ = true;
    lastCall_ = now;
    taken_ += static_cast<std::int64_t>(count);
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
            // A tone due at 1200 splits a 512-sample buffer starting at 1000 into 200 samples
            // before it and 312 after.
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
