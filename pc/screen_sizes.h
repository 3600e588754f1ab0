// The sizes of the colour display's screens: 25 text rows, and graphics of
// 320 x 200 pixels stored four a byte.
#pragma once

namespace bc {

inline constexpr int kTextRows = 25;
inline constexpr int kGraphicsWidth = 320;
inline constexpr int kGraphicsHeight = 200;
inline constexpr int kGraphicsRowBytes = kGraphicsWidth / 4;

}  // namespace bc
