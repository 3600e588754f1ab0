// The PC's two picture formats, read and written in this one place.
//
// A memory-image file saves bytes of memory: a 7-byte header (a kind byte,
// then the segment, offset and length the bytes were saved from) and the
// bytes.  An image block is a rectangle of the four-colour graphics screen:
// its width in bits (two bits a pixel) and its height, then `height` rows of
// ceil(widthBits / 8) bytes, four pixels a byte, the leftmost in bits 7-6.
// Every number is a 16-bit little-endian word, as the PC stores them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace bc {

std::uint16_t readLittleEndianWord(std::span<const std::uint8_t> bytes, std::size_t at);
void writeLittleEndianWord(std::span<std::uint8_t> bytes, std::size_t at, unsigned value);

inline constexpr std::size_t kMemoryImageHeaderBytes = 7;
// The kind byte the files are written with; readers do not look at it.
inline constexpr std::uint8_t kMemoryImageKind = 0xFD;

struct MemoryImageHeader {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
    std::uint16_t length = 0;  // of the bytes that follow the header
};

MemoryImageHeader readMemoryImageHeader(std::span<const std::uint8_t, kMemoryImageHeaderBytes> bytes);
std::array<std::uint8_t, kMemoryImageHeaderBytes> memoryImageHeaderBytes(const MemoryImageHeader& header);

inline constexpr std::size_t kImageBlockHeaderBytes = 4;

struct ImageBlockSize {
    unsigned widthBits = 0;
    unsigned height = 0;

    int widthPixels() const { return static_cast<int>(widthBits / 2); }
    std::size_t rowBytes() const { return (widthBits + 7) / 8; }
    // The header and every row.
    std::size_t blockBytes() const { return kImageBlockHeaderBytes + rowBytes() * height; }
};

// The size at the start of a block of at least kImageBlockHeaderBytes bytes.
ImageBlockSize readImageBlockSize(std::span<const std::uint8_t> block);
void writeImageBlockSize(std::span<std::uint8_t> block, const ImageBlockSize& size);

// The value 0..3 of pixel x of an image block's row.
inline std::uint8_t imageRowPixel(const std::uint8_t* row, int x) {
    return static_cast<std::uint8_t>((row[x / 4] >> (6 - 2 * (x % 4))) & 3);
}

// Sets pixel x of a row whose bits for it are still 0.
inline void setImageRowPixel(std::uint8_t* row, int x, std::uint8_t value) {
    row[x / 4] |= static_cast<std::uint8_t>((value & 3) << (6 - 2 * (x % 4)));
}

}  // namespace bc
