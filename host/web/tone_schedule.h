// The tone queue's playback on the exact grid of base ticks of the host's
// clock, for a host that looks at it now and then rather than on every tick:
// each look plays every base tick that has ended since the last, and tells
// the pitch changes with the ticks they happen at, for the sound to be
// scheduled at exactly those moments.
#pragma once

#include <cstdint>
#include <functional>

#include "host/host.h"

namespace bc {

class ToneSchedule {
public:
    explicit ToneSchedule(ToneSource& tones) : tones_(tones) {}

    // At each base tick that has ended by `now`: the record playing loses
    // the tick, and playback found active at a tick's end is timed from
    // there.  `change(tick, divisor)` is told each tick end after which a
    // different divisor sounds (0: silence).  With nothing playing, the ticks
    // pass without a look at the queue.
    void advanceTo(Cycles now, const std::function<void(std::int64_t tick, std::uint16_t divisor)>& change);
    // When the next tick ends while a record plays or waits to; kNoDeadline
    // when none does.
    Cycles nextTickEnd() const;

    // The moment the end of base tick `tick` stands for.
    static constexpr Cycles tickEnd(std::int64_t tick) { return tick * kBaseTickCycles; }

private:
    ToneSource& tones_;
    std::int64_t nextTick_ = 0;  // the tick end to come
    bool following_ = false;
    std::uint16_t sounding_ = 0;
};

}  // namespace bc
