/*
 * Reads the screen back as text and prepares rows for speech. screenTextRows() takes character
 * codes straight from a text screen, while on a graphics screen it packs each 8x8 cell into 64
 * bits and looks them up among the font's glyphs. spokenRow() works on a finished row and drops
 * what only draws.
 */
#include "hosts/screen_text/screen_text.h"

#include <cstdint>
#include <optional>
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
    // Built once, on the first call, and shared from then on.
    static const auto codes = [] {
        std::unordered_map<std::uint64_t, std::uint8_t> map;
        // Counting down lets a lower code overwrite a higher one with the same drawing.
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

void appendGraphicsCell(std::string& line, const std::vector<std::uint8_t>& graphics, int row, int column) {
    std::uint64_t bits = 0;
    for (int y = 0; y < kCell; ++y) {
        // A cell is 8 pixels of 2 bits, so 2 bytes wide: row 3, y 2, column 5 is byte 10 of pixel
        // row 26.
        const std::uint8_t* at = graphics.data() + (row * kCell + y) * kGraphicsRowBytes + column * 2;
        for (int i = 0; i < kCell; ++i) {
            const unsigned value = imageRowPixel(at, i);
            if (value == 1 || value == 2) {
                line += kNoGlyph;
                return;
            }
            // The top left pixel ends up in the highest bit, the order in which glyphCodes() packs
            // the font.
            bits = (bits << 1) | (value == 3 ? 1u : 0u);
        }
    }
    // Settled before the lookup, so an empty cell is a plain space whichever code has an empty
    // glyph.
    if (bits == 0) {
        line += ' ';
        return;
    }
    const auto& codes = glyphCodes();
    const auto found = codes.find(bits);
    if (found == codes.end()) {
        line += kNoGlyph;
    } else {
        appendShownCharacter(line, found->second);
    }
}

// Frames, lines, shades and blocks, which draw rather than say something.
bool isDrawing(char32_t c) { return (c >= 0x2500 && c <= 0x259F) || c == 0x25A0 || c == 0xFFFD; }

bool isLetterOrDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c < 0x2000);
}

}  // namespace

std::vector<std::string> screenTextRows(const ScreenContents& contents) {
    std::vector<std::string> rows;
    for (int row = 0; row < kTextRows; ++row) {
        std::string text;
        for (int column = 0; column < contents.columns; ++column) {
            if (contents.graphics) {
                appendGraphicsCell(text, contents.pixelBytes, row, column);
            } else {
                // Each text cell takes two bytes, the character first: row 2, column 5 of 80
                // columns is at 2 * 165 = 330.
                appendShownCharacter(text, contents.cells[2 * (static_cast<std::size_t>(row) * contents.columns + column)]);
            }
        }
        rows.push_back(std::move(text));
    }
    return rows;
}

// "║ Gold: 5 ║" becomes "Gold: 5". A row that is not valid UTF-8 gives an empty string.
std::string spokenRow(const std::string& row) {
    const std::optional<std::u32string> characters = decodeUtf8(row);
    if (!characters) return {};
    std::string spoken;
    bool gap = false;
    bool saysSomething = false;
    for (const char32_t c : *characters) {
        if (isDrawing(c) || c == ' ') {
            // A gap is only noted here and written ahead of the next character, so none appears at
            // either end and a long one shrinks to a single blank.
            gap = !spoken.empty();
            continue;
        }
        if (gap) spoken += ' ';
        gap = false;
        saysSomething = saysSomething || isLetterOrDigit(c);
        appendUtf8(spoken, c);
    }
    return saysSomething ? spoken : std::string();
}

}  // namespace bc
