/*
 * Turns an image block, or a file holding one behind a memory-image header, into a picture of one
 * value per pixel. Sizes are checked against the headers before the data they describe is read,
 * and a failed check throws std::runtime_error with the reason.
 */
#include "packaging/icons/cga_picture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "pc/image_format.h"

namespace bc::icons {
CgaPicture decodeImageBlock(std::span<const std::uint8_t> block) {
    if (block.size() < kImageBlockHeaderBytes) throw std::runtime_error("the image block has no size");
    const ImageBlockSize size = readImageBlockSize(block);
    CgaPicture picture;
    picture.width = size.widthPixels();
    picture.height = static_cast<int>(size.height);
    // Has to come before the loop, which computes its row pointers without a bounds check of its
    // own.
    if (block.size() < size.blockBytes()) {
        throw std::runtime_error("the image block is shorter than its " + std::to_string(picture.width) + "x" +
                                 std::to_string(picture.height) + " pixels");
    }
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = block.data() + kImageBlockHeaderBytes + size.rowBytes() * static_cast<std::size_t>(y);
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(imageRowPixel(row, x));
    }
    return picture;
}

CgaPicture readImageBlockFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    if (bytes.size() < kMemoryImageHeaderBytes) throw std::runtime_error(file.string() + " has no memory-image header");
    const std::size_t length = readMemoryImageHeader(std::span(bytes).first<kMemoryImageHeaderBytes>()).length;
    // The header check above keeps this subtraction from wrapping round. Bytes beyond the stated
    // length are accepted and left out of the block.
    if (bytes.size() - kMemoryImageHeaderBytes < length) throw std::runtime_error(file.string() + " is shorter than its header says");
    try {
        return decodeImageBlock(std::span(bytes).subspan(kMemoryImageHeaderBytes, length));
    } catch (const std::runtime_error& error) {
        // decodeImageBlock() knows no file, so its messages get the file's name here.
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

}  // namespace bc::icons
