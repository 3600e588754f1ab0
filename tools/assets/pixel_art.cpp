/*
 * Reads a grid of symbols into one flat array of pixel values, and packs such an array into an
 * image block. The reader insists on equal row lengths because a pixel is found in the flat array
 * by row times width.
 */
#include "tools/assets/pixel_art.h"

#include <string>

#include "pc/image_format.h"
#include "tools/assets/source_error.h"
#include "tools/assets/source_lines.h"

namespace bc::assets {
namespace {

// Returns -1 for other symbols, capitals included, so that the caller can report the column.
int pixelValue(char symbol) {
    switch (symbol) {
        case '.': return 0;
        case 'c': return 1;
        case 'm': return 2;
        case 'w': return 3;
        default: return -1;
    }
}

}  // namespace

PixelArt readPixelArt(const std::filesystem::path& file) {
    PixelArt art;
    for (const SourceLine& line : readSourceLines(file)) {
        // A black row must be written as dots: a row of blanks is skipped here and adds no height.
        if (isCommentOrBlank(line.text)) continue;
        const int width = static_cast<int>(line.text.size());
        // A height of 0 marks the first pixel row, whose length sets the width for the rest.
        if (art.height == 0) {
            art.width = width;
        } else if (width != art.width) {
            throw SourceError(file, line.number,
                              "row of " + std::to_string(width) + " pixels, the first row has " + std::to_string(art.width));
        }
        for (int x = 0; x < width; ++x) {
            const int value = pixelValue(line.text[x]);
            if (value < 0) {
                throw SourceError(file, line.number, "column " + std::to_string(x + 1) + ": '" + line.text[x] +
                                                         "' is none of . c m w");
            }
            art.values.push_back(static_cast<std::uint8_t>(value));
        }
        ++art.height;
    }
    if (art.height == 0 || art.width == 0) throw SourceError(file, 0, "holds no pixel rows");
    return art;
}

std::vector<std::uint8_t> encodeImageBlock(const PixelArt& art) {
    // Each value 0..3 takes two bits, so 10 pixels make a width of 20.
    const ImageBlockSize size{2 * static_cast<unsigned>(art.width), static_cast<unsigned>(art.height)};
    // Filled with zeros because the loop below sets only the art's own pixels.
    std::vector<std::uint8_t> out(size.blockBytes(), 0);
    writeImageBlockSize(out, size);
    for (int y = 0; y < art.height; ++y) {
        std::uint8_t* row = out.data() + kImageBlockHeaderBytes + size.rowBytes() * static_cast<std::size_t>(y);
        for (int x = 0; x < art.width; ++x) setImageRowPixel(row, x, art.at(x, y));
    }
    return out;
}

}  // namespace bc::assets
