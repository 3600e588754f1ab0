#include "platform/sound/tone_rules.h"

#include <algorithm>
#include <array>

#include "platform/core/errors.h"
#include "platform/sound/fail_places.h"

namespace bc {

namespace {
constexpr int kLowestFrequency = 37;
constexpr int kHighestFrequency = 32767;
constexpr int kDivisorDividend = 1'193'180;
constexpr std::uint16_t kDivisorOfZero = 18;
// C, C#, D, D#, E, F, F#, G, G#, A, A#, B of the top octave, in hertz.
constexpr std::array<int, 12> kTopOctaveFrequencies = {4186, 4435, 4699, 4978, 5274, 5588,
                                                       5920, 6272, 6645, 7040, 7459, 7902};
}  // namespace

std::uint16_t toneDivisor(int frequency) {
    if (frequency == 0) return kDivisorOfZero;
    if (frequency < kLowestFrequency || frequency > kHighestFrequency)
        fail(ErrorCode::IllegalFunctionCall, sound_place::kToneFrequency);
    return static_cast<std::uint16_t>(kDivisorDividend / frequency);
}

int noteFrequency(int octave, int semitone) {
    const int top = kTopOctaveFrequencies.at(static_cast<std::size_t>(semitone));
    const int shift = kTopOctave - octave;
    if (shift <= 0) return top;
    // Halved once per octave down, rounding half up: the last bit shifted out is added back.
    return (top >> shift) + ((top >> (shift - 1)) & 1);
}

std::uint16_t baseTicksOf(std::uint32_t units) {
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(units + units / 2, 65535));
}

}  // namespace bc
