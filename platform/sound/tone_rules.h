// How a pitch and a length become a tone record: the divisor of a frequency,
// the frequency of a note, the base ticks of a length, and which divisors
// are heard at all.
#pragma once

#include <cstdint>

namespace bc {

// 1,193,180 / f for f from 37 to 32767, 18 for 0; any other frequency fails
// with "Illegal function call".
std::uint16_t toneDivisor(int frequency);

inline constexpr int kTopOctave = 6;

// The frequency of a note: octave 0..kTopOctave, semitone 0 (C) .. 11 (B).
int noteFrequency(int octave, int semitone);

// A part of u units (1/22 clock tick) lasts u + u/2 base ticks, at most 65535.
std::uint16_t baseTicksOf(std::uint32_t units);

}  // namespace bc
