// The consumer end of the speaker's timeline, for a real-time audio device:
// each callback renders the events at a fixed latency behind the host's
// clock, every event on its exact sample, so that a sound's records keep
// their lengths to the sample whatever the device's buffer size.
//
// While nothing sounds it follows the clock: a device that runs a little
// fast or slow is brought back to the latency in silence, never inside a
// sound.  A device that has stalled (it asked for nothing for kStallSeconds)
// or has fallen kMostLagSeconds behind skips forward to the clock.  It takes
// no lock and allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hosts/sound_timeline/sound_timeline.h"
#include "hosts/sound_timeline/speaker_renderer.h"

namespace bc {

class TimelinePlayer {
public:
    // bufferFrames: the device's buffer.  The latency is one buffer more
    // than the margin, the larger of a buffer and kMarginSeconds.
    TimelinePlayer(SoundTimeline& timeline, int sampleRateHz, float amplitude, int bufferFrames);

    // The audio thread: the next `count` samples, when the host's clock reads `now`.
    void fill(float* out, std::size_t count, Cycles now);

    std::int64_t latencyFrames() const { return latency_; }

    // Each call renders a buffer that starts the latency behind the clock,
    // so an event still lands on its sample when it reaches the ring up to
    // the margin after its moment.  It comes when the game's thread wakes for
    // that moment, which a busy system can put off by several milliseconds,
    // and a device whose clock runs fast eats into the margin inside a long
    // sound (3% over the 1.2 s fanfare is 36 ms).
    static constexpr double kMarginSeconds = 0.04;
    static constexpr double kStallSeconds = 0.2;
    // A slow device falls behind only inside a sound (the longest lasts 1.2
    // seconds) and catches up in the silence after it.
    static constexpr double kMostLagSeconds = 1.0;

private:
    // Applies every event due before `position_`; a stalled device drops the bells it missed.
    void catchUp(bool dropBells);

    SoundTimeline& timeline_;
    SpeakerRenderer renderer_;
    std::int64_t latency_;
    std::int64_t tolerance_;  // how far from the latency it may drift in silence
    Cycles stallGap_;         // the longest wait between two calls of a device that has not stalled
    std::int64_t mostLag_;    // how far behind it may fall inside a sound
    bool started_ = false;
    Cycles lastCall_ = 0;
    std::int64_t position_ = 0;  // the sample of the clock that the next output sample plays
};

}  // namespace bc
