#include "hosts/game_clock/idle_scheduler.h"

#include <algorithm>

#include "hosts/formats/key_recording.h"

namespace bc {

void IdleScheduler::attachTones(ToneSource* tones, PlaybackFollower::Sink sink) {
    playback_.reset();
    if (tones != nullptr) playback_.emplace(*tones, std::move(sink));
}

void IdleScheduler::followPlayback() {
    // Playback that started while the game ran is timed from this moment.
    if (playback_) playback_->look(now_);
}

void IdleScheduler::advanceTo(Cycles target) {
    while (now_ < target) {
        followPlayback();
        now_ = std::min(target, nextPlaybackTick());
        if (now_ == nextPlaybackTick()) playback_->boundary();
    }
}

void IdleScheduler::pressKey(const KeyPress& press, std::string_view name) {
    host_.trace("key", name);
    for (KeyRecording* recording : recordings_) recording->press(now_, press, name);
    if (keys_ != nullptr) keys_->keyDown(press);
}

void IdleScheduler::waitUntil(const std::function<bool()>& condition, Cycles deadline, Host::WaitKind kind) {
    // At one moment: playback's tick first, then the wait's end, then an input.
    while (!condition()) {
        if (now_ >= deadline) return;
        if (inputs_.nextInputAt() <= now_) {
            inputs_.takeInput();
            continue;
        }
        followPlayback();
        const Cycles target = std::min({deadline, nextPlaybackTick(), inputs_.nextInputAt()});
        advanceTo(std::max(now_.load(), inputs_.letTimePass(now_, target, kind)));
    }
}

}  // namespace bc
