// The consumer end of the speaker's timeline, for a real-time audio device:
// each callback renders the events at a fixed latency behind the host's
// clock, every event on its exact sample, so that a sound's records keep
// their lengths to the sample whatever the device's buffer size.
//
// While nothing sounds it follows the clock: a device that runs a little
// fast or slow is brought back to the latency in silence, never inside a
// sound.  A device that has stalled, left further behind than kStallSeconds,
// skips forward to the clock.  It takes no lock and allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/audio/sound_timeline.h"
#include "host/audio/speaker_renderer.h"

namespace bc {

class TimelinePlayer {
public:
    // bufferFrames: the device's buffer; the latency is two of them.
    TimelinePlayer(SoundTimeline& timeline, int sampleRateHz, float amplitude, int bufferFrames);

    // The audio thread: the next `count` samples, when the host's clock reads `now`.
    void fill(float* out, std::size_t count, Cycles now);

    std::int64_t latencyFrames() const { return latency_; }

    static constexpr double kStallSeconds = 0.2;

private:
    // Applies every event due before `position_`; a stalled device drops the bells it missed.
    void catchUp(bool dropBells);

    SoundTimeline& timeline_;
    SpeakerRenderer renderer_;
    std::int64_t latency_;
    std::int64_t tolerance_;   // how far from the latency it may drift in silence
    std::int64_t stallLimit_;  // how far behind it may fall inside a sound
    bool started_ = false;
    std::int64_t position_ = 0;  // the sample of the clock that the next output sample plays
};

}  // namespace bc
