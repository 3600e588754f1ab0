#include "packaging/icons/cga_picture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace bc::icons {
namespace {

constexpr std::size_t kHeaderBytes = 7;
constexpr std::size_t kBlockHeaderBytes = 4;

unsigned readWord(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | (static_cast<unsigned>(bytes[at + 1]) << 8);
}

}  // namespace

CgaPicture decodeImageBlock(std::span<const std::uint8_t> block) {
    if (block.size() < kBlockHeaderBytes) throw std::runtime_error("the image block has no size");
    const unsigned widthBits = readWord(block, 0);
    CgaPicture picture;
    picture.width = static_cast<int>(widthBits / 2);
    picture.height = static_cast<int>(readWord(block, 2));
    const std::size_t rowBytes = (widthBits + 7) / 8;
    if (block.size() - kBlockHeaderBytes < rowBytes * static_cast<std::size_t>(picture.height)) {
        throw std::runtime_error("the image block is shorter than its " + std::to_string(picture.width) + "x" +
                                 std::to_string(picture.height) + " pixels");
    }
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = block.data() + kBlockHeaderBytes + rowBytes * static_cast<std::size_t>(y);
        for (int x = 0; x < picture.width; ++x) {
            const int shift = 6 - 2 * (x % 4);
            picture.pixels.push_back(static_cast<std::uint8_t>((row[x / 4] >> shift) & 3));
        }
    }
    return picture;
}

CgaPicture readImageBlockFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    if (bytes.size() < kHeaderBytes) throw std::runtime_error(file.string() + " has no memory-image header");
    const std::size_t length = readWord(bytes, 5);
    if (bytes.size() - kHeaderBytes < length) throw std::runtime_error(file.string() + " is shorter than its header says");
    try {
        return decodeImageBlock(std::span(bytes).subspan(kHeaderBytes, length));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

}  // namespace bc::icons
