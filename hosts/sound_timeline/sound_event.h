// One change of what the speaker sounds, stamped with the moment of the
// host's clock at which it happens.  Playback publishes them in order; a
// renderer turns them into samples.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace bc {

struct SoundEvent {
    enum class Kind : std::uint8_t {
        Tone,  // a record starts: divisor is its pitch, 0 when it is silent or above hearing
        Stop,  // playback has stopped: silence until the next tone
        Bell,  // the console bell rings
    };
    Cycles at = 0;
    Kind kind = Kind::Tone;
    std::uint16_t divisor = 0;  // 1,193,182 / divisor Hz

    friend bool operator==(const SoundEvent&, const SoundEvent&) = default;
};

// The sample of a clock of sampleRateHz samples a second at which moment `at`
// falls (at >= 0): floor(at x rate / 1,193,182), exact however long the
// program runs.
constexpr std::int64_t sampleAt(Cycles at, int sampleRateHz) {
    return static_cast<std::int64_t>(static_cast<__int128>(at) * sampleRateHz / kCyclesPerSecond);
}

}  // namespace bc
