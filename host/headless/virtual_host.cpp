#include "host/headless/virtual_host.h"

#include <algorithm>
#include <stdexcept>

#include "host/trace_line.h"

namespace bc {

VirtualHost::VirtualHost(TimeOfDay startTime) : startTime_(startTime) {}

void VirtualHost::setAudioObserver(std::function<void(Cycles, Cycles, std::uint16_t)> observer) {
    audioObserver_ = std::move(observer);
}

void VirtualHost::pressKey(const KeyPress& press, std::string keyName) {
    actions_.push_back({Action::Kind::Press, press, std::move(keyName), 0, {}});
}

void VirtualHost::passTime(Cycles duration) {
    actions_.push_back({Action::Kind::PassTime, {}, {}, std::max<Cycles>(duration, 0), {}});
}

void VirtualHost::call(std::function<void()> action) {
    actions_.push_back({Action::Kind::Call, {}, {}, 0, std::move(action)});
}

void VirtualHost::soundBell() {
    ++bells_;
    trace("bell");
}

void VirtualHost::trace(std::string_view event, std::string_view fields) {
    if (traceStream_ != nullptr) *traceStream_ << traceLine(now_, event, fields) << '\n';
}

Cycles VirtualHost::nextPlaybackTick() const {
    return playbackTracked_ ? lastPlaybackTick_ + kBaseTickCycles : kNoDeadline;
}

void VirtualHost::followPlayback() {
    const bool active = tones_ != nullptr && tones_->playbackActive();
    // Playback that started while the game ran is timed from that moment.
    if (active && !playbackTracked_) lastPlaybackTick_ = now_;
    playbackTracked_ = active;
}

void VirtualHost::advanceTo(Cycles target) {
    while (now_ < target) {
        followPlayback();
        const Cycles step = std::min(target, nextPlaybackTick());
        const std::uint16_t divisor = playbackTracked_ ? tones_->soundingDivisor() : 0;
        if (audioObserver_) audioObserver_(now_, step, divisor);
        now_ = step;
        if (playbackTracked_ && now_ == nextPlaybackTick()) {
            lastPlaybackTick_ = now_;
            tones_->elapseBaseTick();
        }
    }
}

void VirtualHost::waitUntil(const std::function<bool()>& condition, Cycles deadline, WaitKind kind) {
    while (!condition()) {
        if (now_ >= deadline) return;
        if (!actions_.empty() && now_ >= holdUntil_) {
            Action action = std::move(actions_.front());
            actions_.pop_front();
            switch (action.kind) {
                case Action::Kind::Press:
                    trace("key", action.keyName);
                    if (keys_ != nullptr) keys_->keyDown(action.press);
                    break;
                case Action::Kind::PassTime: holdUntil_ = now_ + action.duration; break;
                case Action::Kind::Call: action.callback(); break;
            }
            continue;
        }
        followPlayback();
        Cycles target = std::min(deadline, nextPlaybackTick());
        if (!actions_.empty()) target = std::min(target, holdUntil_);
        if (target == kNoDeadline) {
            // Nothing can happen any more: no key will come and no time can end the wait.
            if (fatalReportWaiting_) throw ProgramEnd{ExitStatus::FatalError};
            if (kind == WaitKind::Key) throw ProgramEnd{ExitStatus::ScriptRanOut};
            throw std::logic_error("a wait for time that nothing can end");
        }
        advanceTo(target);
    }
}

void VirtualHost::runFor(Cycles duration) { advanceTo(now_ + duration); }

}  // namespace bc
