/*
 * Puts a header of segment, offset and length before a block of data and writes both through the
 * plain byte writer, which replaces an existing file.
 */
#include "tools/assets/memory_image.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "pc/image_format.h"

namespace bc::assets {

void writeBytes(const std::filesystem::path& file, std::span<const std::uint8_t> data) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Closing flushes the buffer, so the test after it also sees a late write error, besides a
    // failed open.
    out.close();
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

void writeMemoryImage(const std::filesystem::path& file, std::uint16_t segment, std::uint16_t offset,
                      std::span<const std::uint8_t> data) {
    // The length is cast to 16 bits below: 65535 still fits, 65536 would become 0.
    if (data.size() > 0xFFFF) throw std::runtime_error(file.string() + ": data too long for a memory image");
    const auto header = memoryImageHeaderBytes({segment, offset, static_cast<std::uint16_t>(data.size())});
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    writeBytes(file, bytes);
}

}  // namespace bc::assets
