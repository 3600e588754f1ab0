/*
 * Drives the game in virtual time: key presses, pauses and callbacks wait in one queue in the
 * order they were added, and takeInput() carries out the front one. The scheduler gets the keys
 * and the tone source, while letTimePass() names the moment to move on to or ends the program.
 */
#include "host/headless/virtual_host.h"

#include <algorithm>
#include <stdexcept>

#include "host/output/trace_line.h"

namespace bc {

VirtualHost::VirtualHost(TimeOfDay startTime) : startTime_(startTime) {}

void VirtualHost::attachTones(ToneSource* tones) {
    scheduler_.attachTones(tones, [this](const SoundEvent& event) {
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
    if (soundSink_) soundSink_({now(), SoundEvent::Kind::Bell, 0});
}

void VirtualHost::trace(std::string_view event, std::string_view fields) {
    if (traceStream_ != nullptr) *traceStream_ << traceLine(now(), event, fields) << '\n';
}

void VirtualHost::takeInput() {
    // Taken off the queue before it runs, so a callback may itself queue further actions.
    Action action = std::move(actions_.front());
    actions_.pop_front();
    switch (action.kind) {
        case Action::Kind::Press: scheduler_.pressKey(action.press, action.keyName); break;
        // The hold counts from the moment the pause is taken, not from when it was queued.
        case Action::Kind::PassTime: holdUntil_ = now() + action.duration; break;
        case Action::Kind::Call: action.callback(); break;
    }
}

Cycles VirtualHost::letTimePass(Cycles, Cycles target, WaitKind kind) {
    // The fatal report is tested first, so a key wait during it ends with FatalError rather than
    // ScriptRanOut.
    if (target == kNoDeadline) {
        // Nothing can happen any more: no key will come and no time can end the wait.
        if (fatalReportBegun_) throw ProgramEnd{ExitStatus::FatalError};
        if (kind == WaitKind::Key) throw ProgramEnd{ExitStatus::ScriptRanOut};
        throw std::logic_error("a wait for time that nothing can end");
    }
    return target;
}

}  // namespace bc
