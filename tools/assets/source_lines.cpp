/*
 * Splits a file into numbered lines and decodes the UTF-8 of a single line. The number travels
 * with the text, so that a fault found much later can still name its line. Comments and blank
 * lines stay in the list; each reader decides where to skip them.
 */
#include "tools/assets/source_lines.h"

#include <fstream>

#include "tools/assets/source_error.h"

namespace bc::assets {

std::vector<SourceLine> readSourceLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SourceError(file, 0, "cannot be opened");
    std::vector<SourceLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // Skipped lines count as well, so numbers match an editor's. A line end at the end of the
        // file adds no empty line.
        lines.push_back({++number, text});
    }
    // The loop also stops at the normal end of the file; only bad() tells a real read error.
    if (in.bad()) throw SourceError(file, number, "cannot be read");
    return lines;
}

bool isCommentOrBlank(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos || text[first] == '#';
}

// The lead byte's high bits tell how many bytes follow, each adding six bits. For C3 A9 the lead
// leaves 3, and 3 * 64 + 0x29 gives U+00E9.
std::u32string decodeUtf8(const std::filesystem::path& file, const SourceLine& line) {
    std::u32string out;
    const std::string& s = line.text;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            throw SourceError(file, line.number, "malformed UTF-8");
        }
        for (int k = 1; k <= extra; ++k) {
            // Tested before the byte is read, as the line may end inside a sequence.
            if (i + k >= s.size()) throw SourceError(file, line.number, "truncated UTF-8 sequence");
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) throw SourceError(file, line.number, "malformed UTF-8");
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(c);
        i += 1 + extra;
    }
    return out;
}

}  // namespace bc::assets
