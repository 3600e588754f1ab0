#include "hosts/game_clock/monotonic_clock.h"

namespace bc {

Cycles MonotonicClock::now() const {
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_);
    return static_cast<Cycles>(static_cast<__int128>(elapsed.count()) * kCyclesPerSecond / 1'000'000'000);
}

MonotonicClock::Clock::time_point MonotonicClock::timeOf(Cycles cycles) const {
    const __int128 scaled = static_cast<__int128>(cycles) * 1'000'000'000;
    const __int128 nanoseconds = (scaled + kCyclesPerSecond - 1) / kCyclesPerSecond;
    // Waits may add up to far more than the clock's nanoseconds hold (some
    // 292 years): such a moment is the clock's last, which never comes.
    const __int128 room = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::time_point::max() - start_).count();
    if (nanoseconds >= room) return Clock::time_point::max();
    return start_ + std::chrono::nanoseconds(static_cast<std::int64_t>(nanoseconds));
}

}  // namespace bc
