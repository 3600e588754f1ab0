// Draws a picture of the game as a square desktop icon.
#pragma once

#include <cstdint>
#include <vector>

#include "packaging/icons/cga_picture.h"

namespace bc::icons {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // four bytes a pixel, row by row
};

// The bright colours of the graphics screen on a black background.
inline constexpr std::uint32_t kIconColors[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

// The part of the picture that shows something (pixels other than 0), with a
// border of one background pixel so that the drawing does not touch the edge.
// Throws std::runtime_error when every pixel is 0: such an icon shows nothing.
CgaPicture cropToDrawing(const CgaPicture& picture);

// The picture scaled by nearest neighbour to fill a size x size square,
// keeping its proportions and centred; where the picture does not reach, the
// square is transparent.  Scaling up uses a whole factor, so that every
// picture pixel becomes an equal square block.
RgbaImage drawIcon(const CgaPicture& picture, int size);

}  // namespace bc::icons
