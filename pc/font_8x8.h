// The 8x8 glyphs of code page 437 that both screens draw characters with.
#pragma once

#include <array>
#include <cstdint>

namespace bc {

// Eight rows, top first; in each row the leftmost pixel is bit 7.
using Glyph = std::array<std::uint8_t, 8>;

extern const std::array<Glyph, 256> kFont8x8;

}  // namespace bc
