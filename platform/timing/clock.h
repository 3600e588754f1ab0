// The clock: ticks of 65536/1,193,182 s from the host, the time of day, and
// the pause that a key press ends early.
#pragma once

#include "host/host.h"
#include "platform/keyboard/keyboard.h"

namespace bc {

class Clock {
public:
    Clock(Host& host, Keyboard& keyboard);

    // Seconds since midnight with hundredths, rounded to single precision.
    float timeOfDay() const;
    // Clock ticks since the program started.
    std::int64_t ticks() const;
    // Waits n seconds (18n + round(n/5) ticks from the next tick) or until a
    // key goes down; n of 0, negative or >= 131072 waits for a key alone.
    void pause(int seconds);

private:
    Host& host_;
    Keyboard& keyboard_;
};

}  // namespace bc
