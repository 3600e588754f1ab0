#include "host/headless/virtual_host.h"

#include <algorithm>
#include <stdexcept>

#include "host/output/trace_line.h"

namespace bc {

VirtualHost::VirtualHost(TimeOfDay startTime) : startTime_(startTime) {}

void VirtualHost::attachTones(ToneSource* tones) {
    playback_.reset();
    if (tones == nullptr) return;
    playback_.emplace(*tones, [this](const SoundEvent& event) {
        if (soundSink_) soundSink_(event);
    });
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
    if (soundSink_) soundSink_({now_, SoundEvent::Kind::Bell, 0});
}

void VirtualHost::trace(std::string_view event, std::string_view fields) {
    if (traceStream_ != nullptr) *traceStream_ << traceLine(now_, event, fields) << '\n';
}

Cycles VirtualHost::nextPlaybackTick() const { return playback_ ? playback_->nextBoundary() : kNoDeadline; }

void VirtualHost::followPlayback() {
    // Playback that started while the game ran is timed from this moment.
    if (playback_) playback_->look(now_);
}

void VirtualHost::advanceTo(Cycles target) {
    while (now_ < target) {
        followPlayback();
        now_ = std::min(target, nextPlaybackTick());
        if (now_ == nextPlaybackTick()) playback_->boundary();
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
            if (fatalReportBegun_) throw ProgramEnd{ExitStatus::FatalError};
            if (kind == WaitKind::Key) throw ProgramEnd{ExitStatus::ScriptRanOut};
            throw std::logic_error("a wait for time that nothing can end");
        }
        advanceTo(target);
    }
}

void VirtualHost::runFor(Cycles duration) { advanceTo(now_ + duration); }

}  // namespace bc
