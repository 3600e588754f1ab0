// The 16 standard colours of the PC's colour display, 0xRRGGBB, by colour
// number: black, blue, green, cyan, red, magenta, brown, light grey, then
// the bright forms of each from dark grey to white.
#pragma once

#include <array>
#include <cstdint>

namespace bc {

inline constexpr std::array<std::uint32_t, 16> kCgaColors = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The colour numbers by name.
enum CgaColor : int {
    kBlack, kBlue, kGreen, kCyan, kRed, kMagenta, kBrown, kLightGrey,
    kDarkGrey, kLightBlue, kLightGreen, kLightCyan, kLightRed, kLightMagenta, kYellow, kWhite,
};

// The colours the graphics screen's pixel values 1, 2 and 3 show in its dim
// and its bright palette; value 0 shows the background colour.
inline constexpr std::array<CgaColor, 3> kDimPalette{kCyan, kMagenta, kLightGrey};
inline constexpr std::array<CgaColor, 3> kBrightPalette{kLightCyan, kLightMagenta, kWhite};

}  // namespace bc
