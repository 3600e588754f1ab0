/*
 * Converts the headers of both picture formats between bytes and structs, with every field going
 * through the two word functions. These do not check their position, so a caller must supply a
 * span that holds both bytes at it.
 */
#include "pc/image_format.h"

namespace bc {

std::uint16_t readLittleEndianWord(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void writeLittleEndianWord(std::span<std::uint8_t> bytes, std::size_t at, unsigned value) {
    // The casts keep the low 16 bits: 0x1234 is stored as 0x34, 0x12, and higher bits are dropped.
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

MemoryImageHeader readMemoryImageHeader(std::span<const std::uint8_t, kMemoryImageHeaderBytes> bytes) {
    // The words sit at odd positions because byte 0 is the kind, which is skipped here.
    return MemoryImageHeader{readLittleEndianWord(bytes, 1), readLittleEndianWord(bytes, 3),
                             readLittleEndianWord(bytes, 5)};
}

std::array<std::uint8_t, kMemoryImageHeaderBytes> memoryImageHeaderBytes(const MemoryImageHeader& header) {
    std::array<std::uint8_t, kMemoryImageHeaderBytes> bytes{kMemoryImageKind};
    writeLittleEndianWord(bytes, 1, header.segment);
    writeLittleEndianWord(bytes, 3, header.offset);
    writeLittleEndianWord(bytes, 5, header.length);
    return bytes;
}

ImageBlockSize readImageBlockSize(std::span<const std::uint8_t> block) {
    return ImageBlockSize{readLittleEndianWord(block, 0), readLittleEndianWord(block, 2)};
}

void writeImageBlockSize(std::span<std::uint8_t> block, const ImageBlockSize& size) {
    writeLittleEndianWord(block, 0, size.widthBits);
    writeLittleEndianWord(block, 2, size.height);
}

}  // namespace bc
