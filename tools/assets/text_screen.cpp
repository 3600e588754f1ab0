/*
 * Builds the character and attribute bytes of a text screen in two stages. Colour keys are
 * gathered into a map up to the "text" line; then text rows and colour rows are walked side by
 * side, and each cell's key is looked up in that map. The number of lines is checked in between,
 * so the row indexes stay inside the list.
 */
#include "tools/assets/text_screen.h"

#include <map>
#include <string>

#include "tools/assets/cp437_text.h"
#include "tools/assets/source_error.h"
#include "tools/assets/source_lines.h"

namespace bc::assets {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "colour K HH ..." -> key K, attribute 0xHH.
std::pair<char, std::uint8_t> readColourKey(const std::filesystem::path& file, const SourceLine& line) {
    const std::string& t = line.text;
    // The layout goes by position: key at 7, blank at 8, digits at 9 and 10, so even a blank can
    // be a key. The size test comes first because it guards these indexes. Words after a blank at
    // 11 are ignored.
    if (t.size() < 11 || t.compare(0, 7, "colour ") != 0 || t[8] != ' ' || hexDigit(t[9]) < 0 ||
        hexDigit(t[10]) < 0 || (t.size() > 11 && t[11] != ' ')) {
        throw SourceError(file, line.number, "expected 'colour KEY HH', 'text' or a comment");
    }
    // The digits 1F give 1 * 16 + 15 = 31.
    return {t[7], static_cast<std::uint8_t>(hexDigit(t[9]) * 16 + hexDigit(t[10]))};
}

}  // namespace

std::vector<std::uint8_t> readTextScreen(const std::filesystem::path& file) {
    const std::vector<SourceLine> lines = readSourceLines(file);
    std::map<char, std::uint8_t> attributes;
    std::size_t next = 0;
    // The marker must match exactly; with a blank after it, the line would be taken for a colour
    // key and refused.
    for (; next < lines.size() && lines[next].text != "text"; ++next) {
        if (isCommentOrBlank(lines[next].text)) continue;
        const auto [key, attribute] = readColourKey(file, lines[next]);
        // emplace keeps the first entry and reports false when the key is already there.
        if (!attributes.emplace(key, attribute).second) {
            throw SourceError(file, lines[next].number, std::string("colour key '") + key + "' given twice");
        }
    }
    if (next == lines.size()) throw SourceError(file, 0, "has no 'text' line");
    ++next;
    const int lastLine = lines.back().number;
    // Exactly 25 + 1 + 25 = 51 lines must follow "text", with no blank line at the end. From here
    // on nothing is skipped: a line starting with '#' is a screen row.
    if (lines.size() != next + kScreenRows + 1 + kScreenRows) {
        throw SourceError(file, lastLine, "expected 25 text lines, 'colours' and 25 colour lines after 'text'");
    }
    if (lines[next + kScreenRows].text != "colours") {
        throw SourceError(file, lines[next + kScreenRows].number, "expected 'colours' after the 25 text lines");
    }

    std::vector<std::uint8_t> cells;
    for (int row = 0; row < kScreenRows; ++row) {
        const SourceLine& textLine = lines[next + row];
        const SourceLine& colourLine = lines[next + kScreenRows + 1 + row];
        const std::string characters = toCp437(file, textLine.number, textLine.text);
        // Counted after conversion, because a line-drawing character takes three bytes in the
        // source but one here.
        if (characters.size() != kScreenColumns) {
            throw SourceError(file, textLine.number,
                              "text row of " + std::to_string(characters.size()) + " characters, not 80");
        }
        if (colourLine.text.size() != kScreenColumns) {
            throw SourceError(file, colourLine.number,
                              "colour row of " + std::to_string(colourLine.text.size()) + " keys, not 80");
        }
        for (int column = 0; column < kScreenColumns; ++column) {
            const auto attribute = attributes.find(colourLine.text[column]);
            if (attribute == attributes.end()) {
                throw SourceError(file, colourLine.number, "column " + std::to_string(column + 1) +
                                                               ": no colour key '" + colourLine.text[column] + "'");
            }
            // The two bytes of a cell stay together: row 1, column 2 lands at (80 + 2) * 2 = 164,
            // its attribute at 165.
            cells.push_back(static_cast<std::uint8_t>(characters[column]));
            cells.push_back(attribute->second);
        }
    }
    return cells;
}

}  // namespace bc::assets
