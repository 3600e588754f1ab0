// Plays the tone queue on the host's clock: a grid of base ticks timed from
// the moment playback is found started, the record playing losing one tick
// at each boundary, and every change of what sounds told as a SoundEvent
// stamped with its moment.  The game's clock drives it in every host
// (virtual time headless, the real clock's pace in the window and the page).
#pragma once

#include <cstdint>
#include <functional>

#include "hosts/sound_timeline/sound_event.h"
#include "host/host.h"

namespace bc {

class PlaybackFollower {
public:
    using Sink = std::function<void(const SoundEvent&)>;

    // sink may be empty: playback is then kept in time and nothing is told.
    PlaybackFollower(ToneSource& tones, Sink sink);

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
    bool following_ = false;
    Cycles lastBoundary_ = 0;
    std::uint16_t divisor_ = 0;
    bool toldPlaying_ = false;
    std::uint16_t toldDivisor_ = 0;
};

}  // namespace bc
