// Code page 437, the PC character set, and Unicode: what the screen shows in
// snapshots, and which character code a typed Unicode character gives.
// Codes 1..31 and 127 stand for their pictures (1 is a smiling face, 3 a
// heart, 127 a house), as the display shows them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bc {

// The Unicode character code `code` shows; code 0 gives U+0000.
char32_t cp437ToUnicode(std::uint8_t code);

// The code that shows the Unicode character c, if the character set has it.
std::optional<std::uint8_t> unicodeToCp437(char32_t c);

// Appends c to out in UTF-8.
void appendUtf8(std::string& out, char32_t c);

}  // namespace bc
