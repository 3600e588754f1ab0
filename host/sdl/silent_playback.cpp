/*
 * Plays the tone queue against the steady clock on a thread of its own. start() ends any earlier
 * thread and launches play(), which sleeps until wake() or stop() while nothing plays, and
 * otherwise waits for one boundary after another and has PlaybackFollower end the tick. mutex_
 * guards stopping_ and wakes_ and is released around the calls into the ToneSource, which must
 * live until stop() has joined the thread.
 */
#include "host/sdl/silent_playback.h"

namespace bc {

void SilentPlayback::start(ToneSource& tones) {
    stop();
    {
        const std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    thread_ = std::thread([this, &tones] { play(tones); });
}

void SilentPlayback::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SilentPlayback::wake() {
    {
        const std::lock_guard lock(mutex_);
        ++wakes_;
    }
    changed_.notify_all();
}

void SilentPlayback::play(ToneSource& tones) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // Base tick k ends at k x 2048 / 1,193,182 s after the start, counted in
    // whole nanoseconds from the tick number so that no error adds up.
    const auto boundaryTime = [start](std::int64_t tick) {
        // In 64 bits the product would overflow after about 4.5 million ticks, a little over two
        // hours.
        return start + std::chrono::nanoseconds(static_cast<std::int64_t>(
                           static_cast<__int128>(tick) * kBaseTickCycles * 1'000'000'000 / kCyclesPerSecond));
    };
    PlaybackFollower follower(tones);
    std::int64_t tick = 0;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!follower.following()) {
            // Idle: sleep until something wakes us, then look at the boundary after.
            const std::uint64_t seen = wakes_;
            // The count was taken before unlocking, so a wake() during the query ends the wait
            // below at once instead of being lost.
            lock.unlock();
            const bool active = tones.playbackActive();
            lock.lock();
            if (!active) {
                changed_.wait(lock, [&] { return stopping_ || wakes_ != seen; });
                if (stopping_) break;
            }
            const auto elapsed = Clock::now() - start;
            // Rounds down and adds one: 10 ms after the start is 5.83 ticks, so the next boundary
            // is 6, at about 10.3 ms.
            tick = static_cast<std::int64_t>(static_cast<__int128>(
                       std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) *
                       kCyclesPerSecond / (kBaseTickCycles * std::int64_t{1'000'000'000})) + 1;
        }
        // A boundary already past returns at once, so a late thread catches up tick by tick.
        if (changed_.wait_until(lock, boundaryTime(tick), [this] { return stopping_; })) break;
        lock.unlock();
        follower.boundary();
        lock.lock();
        ++tick;
    }
}

}  // namespace bc
