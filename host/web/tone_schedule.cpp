/*
 * Catches up in one pass on the base ticks that ended since the last look, reporting pitch changes
 * as it goes and leaving off once playback ends.
 */
#include "host/web/tone_schedule.h"

namespace bc {

void ToneSchedule::advanceTo(Cycles now, const std::function<void(std::int64_t, std::uint16_t)>& change) {
    const std::int64_t lastEnded = now / kBaseTickCycles;
    if (!following_ && !tones_.playbackActive()) {
        nextTick_ = lastEnded + 1;
        return;
    }
    for (; nextTick_ <= lastEnded; ++nextTick_) {
        // Playback first seen at this tick's end has not used the tick up, so only playback
        // already followed is charged.
        if (following_) tones_.elapseBaseTick();
        following_ = tones_.playbackActive();
        const std::uint16_t divisor = following_ ? tones_.soundingDivisor() : 0;
        if (divisor != sounding_) {
            sounding_ = divisor;
            change(nextTick_, divisor);
        }
        if (!following_) {
            nextTick_ = lastEnded + 1;
            return;
        }
    }
}

Cycles ToneSchedule::nextTickEnd() const {
    return following_ || tones_.playbackActive() ? tickEnd(nextTick_) : kNoDeadline;
}

}  // namespace bc
