#include "tools/assets/pixel_art.h"

#include <string>

#include "tools/assets/source_error.h"
#include "tools/assets/source_lines.h"

namespace bc::assets {
namespace {

int pixelValue(char symbol) {
    switch (symbol) {
        case '.': return 0;
        case 'c': return 1;
        case 'm': return 2;
        case 'w': return 3;
        default: return -1;
    }
}

void appendWord(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

PixelArt readPixelArt(const std::filesystem::path& file) {
    PixelArt art;
    for (const SourceLine& line : readSourceLines(file)) {
        if (isCommentOrBlank(line.text)) continue;
        const int width = static_cast<int>(line.text.size());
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
    std::vector<std::uint8_t> out;
    appendWord(out, 2 * art.width);
    appendWord(out, art.height);
    const int rowBytes = (2 * art.width + 7) / 8;
    for (int y = 0; y < art.height; ++y) {
        const std::size_t rowStart = out.size();
        out.resize(rowStart + rowBytes, 0);
        for (int x = 0; x < art.width; ++x) {
            out[rowStart + x / 4] |= static_cast<std::uint8_t>(art.at(x, y) << (6 - 2 * (x % 4)));
        }
    }
    return out;
}

}  // namespace bc::assets
