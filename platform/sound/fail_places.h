// Where the speaker's operations fail, as the fatal-error report shows it:
// one segment for the sound module, one offset for each failure.
#pragma once

#include "platform/core/errors.h"

namespace bc::sound_place {

inline constexpr std::uint16_t kSegment = 0x0C20;

inline constexpr FailPlace kToneNegativeDuration{kSegment, 0x0010};
inline constexpr FailPlace kToneLongDuration{kSegment, 0x0014};
inline constexpr FailPlace kToneFrequency{kSegment, 0x0018};
inline constexpr FailPlace kMusicCommand{kSegment, 0x0020};
inline constexpr FailPlace kMusicNumber{kSegment, 0x0024};
inline constexpr FailPlace kMusicRange{kSegment, 0x0028};
inline constexpr FailPlace kMusicNote{kSegment, 0x002C};

}  // namespace bc::sound_place
