// The blink and cursor phases of a screen shown in real time: each shows for
// 8 frames of 30 a second and hides for 8, about 1.9 times a second.
#pragma once

#include <chrono>
#include <cstdint>

namespace bc {

inline constexpr std::chrono::nanoseconds kBlinkPhase{266'666'667};

// The phase `elapsed` after the start; phase n begins n phases in.
constexpr std::int64_t blinkPhaseAt(std::chrono::nanoseconds elapsed) { return elapsed / kBlinkPhase; }
constexpr std::chrono::nanoseconds blinkPhaseStart(std::int64_t phase) { return phase * kBlinkPhase; }
// Blinking characters and the cursor show in the even phases.
constexpr bool blinkPhaseVisible(std::int64_t phase) { return phase % 2 == 0; }

}  // namespace bc
