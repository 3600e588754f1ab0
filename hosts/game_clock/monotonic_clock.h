// The host's Cycles clock in real time: periods of 1,193,182 Hz since the
// clock was made, read from the monotonic clock.  Reading it takes no lock,
// so any thread may, the audio thread included.
#pragma once

#include <chrono>

#include "host/host.h"

namespace bc {

class MonotonicClock {
public:
    using Clock = std::chrono::steady_clock;

    Cycles now() const;
    // The first whole nanosecond at which `cycles` have passed; the clock's
    // last moment for a count beyond what it holds.
    Clock::time_point timeOf(Cycles cycles) const;

private:
    Clock::time_point start_ = Clock::now();
};

}  // namespace bc
