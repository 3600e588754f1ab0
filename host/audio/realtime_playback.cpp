/*
 * Drives a follower on its own thread, which looks for a start while idle and then sleeps from one
 * boundary to the next. mutex_ guards the stop flag and the wake count, and is let go while the
 * follower reads or advances the queue.
 */
#include "host/audio/realtime_playback.h"

namespace bc {

void RealtimePlayback::start(ToneSource& tones, PlaybackFollower::Sink sink) {
    // Assigning over a joinable thread would terminate the program, so the old one is joined
    // first; stopping_ is cleared only after that.
    stop();
    {
        const std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    thread_ = std::thread([this, &tones, sink = std::move(sink)] {
        PlaybackFollower follower(tones, sink, kRejoinCycles);
        play(follower);
    });
}

void RealtimePlayback::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void RealtimePlayback::wake() {
    {
        const std::lock_guard lock(mutex_);
        ++wakes_;
    }
    changed_.notify_all();
}

void RealtimePlayback::play(PlaybackFollower& follower) {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (follower.nextBoundary() == kNoDeadline) {
            // Idle: look whether playback has started; if not, sleep until something wakes us.
            const std::uint64_t seen = wakes_;
            lock.unlock();
            follower.look(clock_.now());
            lock.lock();
            if (follower.nextBoundary() == kNoDeadline) {
                // The count was read before the look, so a wake() arriving during the look has
                // already changed it and the wait returns at once instead of missing the start.
                changed_.wait(lock, [&] { return stopping_ || wakes_ != seen; });
                continue;
            }
        }
        // Only a stop cuts this wait short: a wake() in mid-tick leaves the predicate false, and
        // reaching the deadline returns false and goes on to end the tick.
        if (changed_.wait_until(lock, clock_.timeOf(follower.nextBoundary()), [this] { return stopping_; })) break;
        // The speaker's lock and the host's are taken with ours let go.
        lock.unlock();
        follower.boundary();
        lock.lock();
    }
}

}  // namespace bc
