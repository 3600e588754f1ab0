// Plays the tone queue in real time on the host's monotonic clock: a thread
// that ends base ticks at their exact moments and tells what sounds to a
// sink (the audio device's timeline, or nothing when there is no device).
// It sleeps while playback is idle and wakes with the host's wake().
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "host/audio/playback_follower.h"
#include "host/audio/monotonic_clock.h"

namespace bc {

class RealtimePlayback {
public:
    explicit RealtimePlayback(const MonotonicClock& clock) : clock_(clock) {}
    ~RealtimePlayback() { stop(); }
    RealtimePlayback(const RealtimePlayback&) = delete;
    RealtimePlayback& operator=(const RealtimePlayback&) = delete;

    void start(ToneSource& tones, PlaybackFollower::Sink sink);
    // A record the game queues this late after the one before ran out still
    // follows it without a gap (the system may let the game thread run late
    // on a busy machine); eight base ticks, 13.7 ms.
    static constexpr Cycles kRejoinCycles = 8 * kBaseTickCycles;
    void stop();
    // Any thread: playback may have started.
    void wake();

private:
    void play(PlaybackFollower& follower);

    const MonotonicClock& clock_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t wakes_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace bc
