// Pixel art: a rectangle of pixel values 0..3, read from a text grid of four
// symbols, and turned into the image-block layout the game draws.
//
// Grid symbols: '.' 0 (black), 'c' 1 (cyan), 'm' 2 (magenta), 'w' 3 (white
// or light grey).  Lines starting with '#' are comments; every other line is
// one pixel row, and all rows have the same length.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bc::assets {

struct PixelArt {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values;  // row by row, top first

    std::uint8_t at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};

PixelArt readPixelArt(const std::filesystem::path& file);

// The art as an image block (pc/image_format.h), its rows' unused bits 0.
std::vector<std::uint8_t> encodeImageBlock(const PixelArt& art);

}  // namespace bc::assets
