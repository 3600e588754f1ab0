// Plays the tone queue in silence, in real time, when no audio device
// plays it: a thread that ends base ticks at the moments an audio clock would.
// It sleeps while playback is idle and wakes with the host's wake().
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "host/host.h"
#include "host/sdl/speaker_signal.h"

namespace bc {

class SilentPlayback {
public:
    SilentPlayback() = default;
    ~SilentPlayback() { stop(); }
    SilentPlayback(const SilentPlayback&) = delete;
    SilentPlayback& operator=(const SilentPlayback&) = delete;

    void start(ToneSource& tones);
    void stop();
    // Any thread: playback may have started.
    void wake();

private:
    void play(ToneSource& tones);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t wakes_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace bc
