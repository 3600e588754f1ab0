/*
 * Plays a queue of scripted actions in virtual time. The scheduler learns from nextInputAt() when
 * the front action is due, takeInput() carries it out, and letTimePass() lets the clock jump
 * straight to the target. Key runs and the follow-on script are pulled on demand, so a long script
 * never fills the queue.
 */
#include "hosts/headless/virtual_host.h"

#include <algorithm>
#include <stdexcept>

#include "hosts/formats/trace_line.h"

namespace bc {

VirtualHost::VirtualHost(TimeOfDay startTime) : startTime_(startTime) {}

void VirtualHost::attachTones(ToneSource* tones) {
    // The sink is looked up at each event, so setSoundSink() may come before or after this call.
    scheduler_.attachTones(tones, [this](const SoundEvent& event) {
        if (soundSink_) soundSink_(event);
    });
}

void VirtualHost::pressKey(const KeyPress& press, std::string keyName) {
    pressKeys([press, keyName = std::move(keyName), pressed = false](KeyPress& next, std::string& name) mutable {
        if (pressed) return false;
        next = press;
        name = keyName;
        pressed = true;
        return true;
    });
}

void VirtualHost::pressKeys(KeyRun keys) {
    Action run{Action::Kind::PressRun, 0, {}, std::move(keys), {}, {}};
    // The first key is fetched before queuing: an empty run never enters the queue, and
    // takeInput() can rely on a key being ready.
    if (run.keys(run.press, run.keyName)) actions_.push_back(std::move(run));
}

void VirtualHost::passTime(Cycles duration) {
    actions_.push_back({Action::Kind::PassTime, std::max<Cycles>(duration, 0), {}, {}, {}, {}});
}

void VirtualHost::call(std::function<void()> action) {
    actions_.push_back({Action::Kind::Call, 0, std::move(action), {}, {}, {}});
}

void VirtualHost::followScript(std::function<bool()> queueMore) {
    script_ = std::move(queueMore);
    queueFromScript();
}

void VirtualHost::queueFromScript() {
    // A script may return true without queuing anything, so it is asked again until an action is
    // there or it returns false.
    while (actions_.empty() && script_) {
        if (!script_()) script_ = nullptr;
    }
}

void VirtualHost::soundBell() {
    ++bells_;
    trace("bell");
    if (soundSink_) soundSink_({now(), SoundEvent::Kind::Bell, 0});
}

void VirtualHost::trace(std::string_view event, std::string_view fields) {
    if (traceStream_ != nullptr) *traceStream_ << traceLine(now(), event, fields) << '\n';
}

void VirtualHost::takeInput() {
    Action& action = actions_.front();
    switch (action.kind) {
        case Action::Kind::PressRun:
            scheduler_.pressKey(action.press, action.keyName);
            if (!action.keys(action.press, action.keyName)) actions_.pop_front();
            break;
        case Action::Kind::PassTime:
            // The wait counts from the moment it is taken; nextInputAt() then holds back the
            // action behind it.
            holdUntil_ = now() + action.duration;
            actions_.pop_front();
            break;
        case Action::Kind::Call: {
            // Moved out and popped before the call, since the callback may itself queue actions,
            // and popping destroys what `action` refers to.
            const std::function<void()> callback = std::move(action.callback);
            actions_.pop_front();
            callback();
            break;
        }
    }
    queueFromScript();
}

Cycles VirtualHost::letTimePass(Cycles, Cycles target, WaitKind kind) {
    if (target == kNoDeadline) {
        // Nothing can happen any more: no key will come and no time can end the wait.
        if (fatalReportBegun_) throw ProgramEnd{ExitStatus::FatalError};
        if (kind == WaitKind::Key) throw ProgramEnd{ExitStatus::ScriptRanOut};
        throw std::logic_error("a wait for time that nothing can end");
    }
    return target;
}

}  // namespace bc
