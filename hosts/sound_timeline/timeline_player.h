// The consumer end of the speaker's timeline, for a real-time audio device:
// each callback renders the events at a fixed latency behind the host's
// clock, every event on its exact sample, so that a sound's records keep
// their lengths to the sample whatever the device's buffer size.
//
// While nothing sounds it follows the clock: a device that runs a little
// fast or slow is brought back to the latency in silence, never inside a
// sound, and a sound starts whole from its first sample even when its first
// event came late; the silence before a sound is shortened, never dropped.  A device that runs fast is kept further behind in
// silence, by what it gains over the longest sound, so that inside a sound
// it never runs ahead of events not yet published.  A device that starts
// late plays the sounds published before its first call whole, late.  A
// device that has stalled (it asked for nothing for kStallSeconds) or has
// fallen kMostLagSeconds further behind than it started skips forward to
// the clock.  It takes no lock and allocates nothing.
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
    // that moment, which a busy system can put off by several milliseconds.
    static constexpr double kMarginSeconds = 0.04;
    static constexpr double kStallSeconds = 0.2;
    // A slow device falls behind only inside a sound and catches up in the
    // silence after it.
    static constexpr double kMostLagSeconds = 1.0;
    // Catching up in silence leaves at least this much of it before the next
    // sound (all of it, when it was shorter), so that two sounds never run
    // into one: a sound's own rests are shorter.
    static constexpr double kShortestSilenceSeconds = 0.25;
    // The longest sound the speaker plays, over which a fast device must not
    // overtake the clock: the fanfare's 700 base ticks.
    static constexpr double kLongestSoundSeconds = 1.2;
    // The device's pace is measured from this long after its start (or its
    // last stall), past the buffers a device takes at once as it starts,
    // over at least as long again; it counts up to kMostPace.
    static constexpr double kPaceSeconds = 0.1;
    static constexpr double kMostPace = 1.1;

private:
    // Applies every event due before `position_`; a stalled device drops the bells it missed.
    void catchUp(bool dropBells);
    // How far further behind the latency a device of the pace measured by
    // `now` is kept in silence.
    std::int64_t headroom(Cycles now) const;
    // Moves to `position` (first call, silence, stall).
    void moveTo(std::int64_t position, std::int64_t target);

    SoundTimeline& timeline_;
    SpeakerRenderer renderer_;
    std::int64_t latency_;
    std::int64_t tolerance_;  // how far from its aim it may drift in silence
    Cycles stallGap_;         // the longest wait between two calls of a device that has not stalled
    std::int64_t mostLag_;    // how far further behind it may fall inside a sound
    std::int64_t shortestSilence_;
    bool started_ = false;
    Cycles lastCall_ = 0;
    std::int64_t position_ = 0;  // the sample of the clock that the next output sample plays
    std::int64_t allowedLag_ = 0;  // behind the clock's target, before the device counts as stalled
    Cycles paceFrom_ = 0;          // the call from which the pace is measured
    bool paceSettled_ = false;     // paceFrom_ lies past the device's start
    std::int64_t taken_ = 0;       // samples the device took from then until the last call
};

}  // namespace bc
