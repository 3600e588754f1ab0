#include "hosts/game_clock/monotonic_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace bc {
namespace {

using namespace std::chrono_literals;

TEST(MonotonicClock, AMomentIsTheFirstNanosecondItHasPassedBy) {
    const MonotonicClock clock;
    const auto start = clock.timeOf(0);
    EXPECT_EQ(clock.timeOf(kCyclesPerSecond) - start, 1s);
    EXPECT_EQ(clock.timeOf(1) - start, 839ns);  // 1/1,193,182 s is 838.1 ns
    EXPECT_EQ(clock.timeOf(3600 * kCyclesPerSecond) - start, 1h);
}

// The waits of a script may add up to some 60,000 years; the clock's
// nanoseconds hold some 292.  Such a moment lies beyond every other, never
// before them, so that a wait for it does not end at once.
TEST(MonotonicClock, AMomentBeyondTheClocksReachIsItsLast) {
    const MonotonicClock clock;
    const Cycles year = 365LL * 24 * 3600 * kCyclesPerSecond;
    const auto far = clock.timeOf(200 * year);
    EXPECT_GT(far, clock.timeOf(0) + std::chrono::hours(24 * 365 * 199));
    for (const Cycles cycles : {10 * Cycles{999'999'999} * kCyclesPerSecond, 300 * year, kNoDeadline / 4, kNoDeadline}) {
        EXPECT_EQ(clock.timeOf(cycles), MonotonicClock::Clock::time_point::max()) << cycles;
    }
}

}  // namespace
}  // namespace bc
