#include "hosts/headless/screen_snapshot.h"

#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "pc/code_page_437.h"
#include "pc/font_8x8.h"
#include "pc/image_format.h"
#include "pc/screen_sizes.h"

namespace bc {
namespace {

constexpr int kCell = 8;

// The character shown by a cell that holds exactly one glyph: its pixels
// as 64 bits, row by row, mapped to the lowest code that draws them.
const std::unordered_map<std::uint64_t, std::uint8_t>& glyphCodes() {
    static const auto codes = [] {
        std::unordered_map<std::uint64_t, std::uint8_t> map;
        for (int code = 255; code >= 0; --code) {
            std::uint64_t bits = 0;
            for (const std::uint8_t row : kFont8x8[code]) bits = (bits << 8) | row;
            map[bits] = static_cast<std::uint8_t>(code);
        }
        return map;
    }();
    return codes;
}

void appendShownCharacter(std::string& line, std::uint8_t code) {
    appendUtf8(line, code == 0 ? U' ' : cp437ToUnicode(code));
}

std::string graphicsCellText(const std::vector<std::uint8_t>& graphics, int row, int column) {
    std::uint64_t bits = 0;
    for (int line = 0; line < kCell; ++line) {
        const std::uint8_t* at = graphics.data() + (row * kCell + line) * kGraphicsRowBytes + column * 2;
        for (int i = 0; i < kCell; ++i) {
            const unsigned value = imageRowPixel(at, i);
            if (value == 1 || value == 2) return "\xEF\xBF\xBD";  // U+FFFD: no glyph
            bits = (bits << 1) | (value == 3 ? 1u : 0u);
        }
    }
    if (bits == 0) return " ";
    const auto& codes = glyphCodes();
    const auto found = codes.find(bits);
    if (found == codes.end()) return "\xEF\xBF\xBD";
    std::string text;
    appendShownCharacter(text, found->second);
    return text;
}

}  // namespace

ScreenSnapshot snapshotOf(const ScreenContents& contents) {
    ScreenSnapshot snapshot;
    snapshot.graphics = contents.graphics;
    snapshot.columns = contents.columns;
    for (int row = 0; row < kTextRows; ++row) {
        std::string text;
        std::string attributes;
        for (int column = 0; column < contents.columns; ++column) {
            if (snapshot.graphics) {
                text += graphicsCellText(contents.pixelBytes, row, column);
                continue;
            }
            const std::size_t at = 2 * (static_cast<std::size_t>(row) * contents.columns + column);
            appendShownCharacter(text, contents.cells[at]);
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", contents.cells[at + 1]);
            attributes += hex;
        }
        snapshot.textLines.push_back(std::move(text));
        if (!snapshot.graphics) snapshot.attrLines.push_back(std::move(attributes));
    }
    if (snapshot.graphics) {
        for (int y = 0; y < kGraphicsHeight; ++y) {
            const std::uint8_t* row = &contents.pixelBytes[static_cast<std::size_t>(y) * kGraphicsRowBytes];
            std::string line(kGraphicsWidth, '0');
            for (int x = 0; x < kGraphicsWidth; ++x) line[x] = static_cast<char>('0' + imageRowPixel(row, x));
            snapshot.pixelLines.push_back(std::move(line));
        }
    }
    return snapshot;
}

}  // namespace bc
