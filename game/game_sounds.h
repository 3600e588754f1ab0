// The game's two sounds: the fanfare of a right answer and the sound of a roll.
#pragma once

#include <string_view>

#include "platform/sound/speaker.h"

namespace bc {

// Twenty sixteenth notes at tempo 250, rising through octaves 2 and 3.
inline constexpr std::string_view kFanfare =
    "T250O2F16G16A16B16O3C16O2G16A16B16O3C16D16O2A16B16O3C16D16E16C16D16C16D16C16";

// Four tone-and-pause pairs, rising in pitch and growing shorter.
void playRollSound(Speaker& speaker);

}  // namespace bc
