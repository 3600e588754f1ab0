// Plays the tone queue on the host's clock: a grid of base ticks timed from
// the moment playback is found started, the record playing losing one tick
// at each boundary, and every change of what sounds told as a SoundEvent
// stamped with its moment.  The headless host drives it in virtual time,
// the window's playback thread in real time.
#pragma once

#include <cstdint>
#include <functional>

#include "host/audio/sound_event.h"
#include "host/host.h"

namespace bc {

class PlaybackFollower {
public:
    using Sink = std::function<void(const SoundEvent&)>;

    // sink may be empty: playback is then kept in time and nothing is told.
    // Playback that starts again less than `rejoin` after it stopped at a
    // boundary is timed from that boundary, as if its record had been queued
    // in time: in real time, the system may let the game thread run a little
    // late, and the record it queued then follows the one before without a gap.
    PlaybackFollower(ToneSource& tones, Sink sink, Cycles rejoin = 0);

    // Looks at playback at moment `at`: playback started since the last look
    // is timed from `at`; playback stopped is told as stopped, a change of
    // record made by the game (a stop and a new start) as it is.
    void look(Cycles at);
    // The moment the base tick now playing ends; kNoDeadline while idle.
    Cycles nextBoundary() const { return following_ ? lastBoundary_ + kBaseTickCycles : kNoDeadline; }
    // The base tick ending at nextBoundary() is over.
    void boundary();
    // What sounds now, as last looked at: 0 when idle or silent.
    std::uint16_t soundingDivisor() const { return following_ ? divisor_ : 0; }

private:
    // Tells the sink when what sounds differs from what it was last told.
    void tell(Cycles at);

    ToneSource& tones_;
    Sink sink_;
    Cycles rejoin_;
    bool following_ = false;
    Cycles lastBoundary_ = 0;
    bool stoppedAtBoundary_ = false;  // playback ran out at lastBoundary_
    std::uint16_t divisor_ = 0;
    bool toldPlaying_ = false;
    std::uint16_t toldDivisor_ = 0;
};

}  // namespace bc
