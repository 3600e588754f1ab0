// A run's key presses written as a key script that replays it exactly: a
// comment naming the program, the time of day at start, then a "wait" with
// the time since the previous press before each press.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "host/host.h"

namespace bc {

class KeyRecording {
public:
    // Writes the first two lines at once.  `program` names the program and its version.
    KeyRecording(std::ostream& out, std::string_view program, const TimeOfDay& start);

    // A press the keyboard took at `at`; written and flushed at once, so that
    // a run that dies leaves every press it took.
    void press(Cycles at, const KeyPress& press, std::string_view name);
    // The run ended at `at`: the time since the last press, so that a replay
    // ends at the same moment.
    void finish(Cycles at);

    // False once a line could not be written: nothing is written after it.
    bool good() const { return good_; }
    // Called once, at the write that failed, so that the run can say at once
    // that its keys are no longer kept and play on.
    void whenStopped(std::function<void()> told) { whenStopped_ = std::move(told); }

private:
    void writeWait(Cycles at);
    void write(const std::string& text);

    std::ostream& out_;
    Cycles last_ = 0;
    bool good_ = true;
    std::function<void()> whenStopped_;
};

// "wait" seconds with seven decimals: exact to the cycle when read back.
std::string recordedSeconds(Cycles duration);

// The script line that presses exactly `press` under `name`: "key NAME", or
// "type C" for a typed character that has no key name of its own.
std::string recordedPress(const KeyPress& press, std::string_view name);

}  // namespace bc
