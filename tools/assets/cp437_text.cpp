/*
 * Converts UTF-8 text to one byte per character, so a caller can compare the result's size with a
 * number of screen cells.
 */
#include "tools/assets/cp437_text.h"

#include <cstdio>

#include "pc/code_page_437.h"
#include "tools/assets/source_error.h"
#include "tools/assets/source_lines.h"

namespace bc::assets {

std::string toCp437(const std::filesystem::path& file, int lineNumber, std::string_view utf8) {
    std::string out;
    for (const char32_t c : decodeUtf8(file, {lineNumber, std::string(utf8)})) {
        const auto code = unicodeToCp437(c);
        // A code of 0 is refused like a missing one, so the result never holds a zero byte.
        if (!code || *code == 0) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
            throw SourceError(file, lineNumber, std::string(name) + " is not in the PC character set");
        }
        out.push_back(static_cast<char>(*code));
    }
    return out;
}

}  // namespace bc::assets
