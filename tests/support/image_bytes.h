// The bytes of memory-image files and image blocks, for tests that write
// their own small pictures and screens.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace bc::test {

// A memory-image file: kind, segment, offset and length (little-endian), then the data.
inline std::vector<std::uint8_t> memoryImageFile(std::uint16_t segment, std::uint16_t offset,
                                                 std::span<const std::uint8_t> data, std::uint8_t kind = 0xFD) {
    const auto length = static_cast<std::uint16_t>(data.size());
    const std::uint8_t header[7] = {kind,
                                    static_cast<std::uint8_t>(segment), static_cast<std::uint8_t>(segment >> 8),
                                    static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(offset >> 8),
                                    static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)};
    // Sized first and filled by copies: GCC 12 misreads an insert after a braced list.
    std::vector<std::uint8_t> file(sizeof header + data.size());
    std::copy(std::begin(header), std::end(header), file.begin());
    std::copy(data.begin(), data.end(), file.begin() + sizeof header);
    return file;
}

// An image block: widthBits and height (little-endian), then the row bytes.
inline std::vector<std::uint8_t> imageBlockBytes(unsigned widthBits, unsigned height,
                                                 std::span<const std::uint8_t> rows) {
    std::vector<std::uint8_t> block(4 + rows.size());
    block[0] = static_cast<std::uint8_t>(widthBits);
    block[1] = static_cast<std::uint8_t>(widthBits >> 8);
    block[2] = static_cast<std::uint8_t>(height);
    block[3] = static_cast<std::uint8_t>(height >> 8);
    std::copy(rows.begin(), rows.end(), block.begin() + 4);
    return block;
}

}  // namespace bc::test
