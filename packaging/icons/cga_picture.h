// A picture of the game's four-colour graphics screen, read from one of its
// memory-image files (a 7-byte header, then an image block).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace bc::icons {

struct CgaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // values 0..3, row by row

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The image block at the start of the bytes: 16-bit little-endian widthBits
// (two bits a pixel) and height, then rows of ceil(widthBits / 8) bytes, four
// pixels a byte, the leftmost in bits 7-6.  Throws std::runtime_error when
// the bytes are too short for the block they announce.
CgaPicture decodeImageBlock(std::span<const std::uint8_t> block);

// The image block that a memory-image file holds.  Throws std::runtime_error
// when the file cannot be read or is shorter than its header says.
CgaPicture readImageBlockFile(const std::filesystem::path& file);

}  // namespace bc::icons
