// Draws a picture of the game as a square desktop icon.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "packaging/icons/cga_picture.h"
#include "pc/cga_colors.h"

namespace bc::icons {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // four bytes a pixel, row by row
};

// The bright colours of the graphics screen on a black background.
inline constexpr std::uint32_t kIconColors[4] = {kCgaColors[kBlack], kCgaColors[kBrightPalette[0]],
                                                 kCgaColors[kBrightPalette[1]], kCgaColors[kBrightPalette[2]]};

// The part of the picture that shows something (pixels other than 0), with a
// border of one background pixel so that the drawing does not touch the edge.
// Throws std::runtime_error when every pixel is 0: such an icon shows nothing.
CgaPicture cropToDrawing(const CgaPicture& picture);

// The picture scaled by nearest neighbour to fill a size x size square,
// keeping its proportions and centred; where the picture does not reach, the
// square is transparent.  Scaling up uses a whole factor, so that every
// picture pixel becomes an equal square block.
RgbaImage drawIcon(const CgaPicture& picture, int size);

// A rectangle of a picture, in its pixels.
struct PictureRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// "X,Y,WIDTH,HEIGHT"; throws std::runtime_error for any other text.
PictureRegion parseRegion(std::string_view text);

// That rectangle of the picture.  Throws std::runtime_error when it does not
// lie inside the picture or is empty.
CgaPicture cropRegion(const CgaPicture& picture, PictureRegion region);

// The icon of one size: the whole drawing where it fits at a whole factor,
// and below that its detail, which stays recognisable where the whole
// drawing would shrink into a blob.
RgbaImage drawSizedIcon(const CgaPicture& drawing, const CgaPicture& detail, int size);

}  // namespace bc::icons
