#include "platform/timing/clock.h"

namespace bc {

namespace {
constexpr std::int64_t kHundredthsPerDay = 24LL * 60 * 60 * 100;
// The longest pause with a time limit; from here on a pause waits for a key alone.
constexpr int kLongestTimedPause = 131071;
}  // namespace

Clock::Clock(Host& host, Keyboard& keyboard) : host_(host), keyboard_(keyboard) {}

float Clock::timeOfDay() const {
    const TimeOfDay start = host_.startTimeOfDay();
    const std::int64_t startHundredths =
        ((start.hours * 60LL + start.minutes) * 60 + start.seconds) * 100 + start.hundredths;
    const Cycles now = host_.now();
    const std::int64_t elapsed = now / kCyclesPerSecond * 100 + now % kCyclesPerSecond * 100 / kCyclesPerSecond;
    // Wraps at midnight (and keeps a start time given out of range within the day).
    const std::int64_t hundredths =
        ((startHundredths + elapsed) % kHundredthsPerDay + kHundredthsPerDay) % kHundredthsPerDay;
    // Rounding to double and then to float gives the quotient rounded straight
    // to float: a hundredth that is no binary fraction repeats with period 20
    // in binary, so it never has the 28 equal bits that would put its double
    // on a float midpoint.
    return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

std::int64_t Clock::ticks() const { return host_.now() / kClockTickCycles; }

void Clock::pause(int seconds) {
    const std::uint64_t keyDownsAtStart = keyboard_.keyDownCount();
    const auto keyWentDown = [&] { return keyboard_.keyDownCount() != keyDownsAtStart; };
    if (seconds <= 0 || seconds > kLongestTimedPause) {
        host_.waitUntil(keyWentDown, kNoDeadline, Host::WaitKind::Key);
        return;
    }
    // 18.2 ticks a second: 18 a second and one more for every five, rounded.
    const std::int64_t limitTicks = 18LL * seconds + (seconds + 2) / 5;
    // The next tick of the clock is the first of the limit's ticks.
    const Cycles nextTick = (host_.now() / kClockTickCycles + 1) * kClockTickCycles;
    host_.waitUntil(keyWentDown, nextTick + (limitTicks - 1) * kClockTickCycles, Host::WaitKind::Time);
}

}  // namespace bc
