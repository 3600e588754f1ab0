// Code page 437, the PC character set, and Unicode: what the screen shows in
// snapshots, and which character code a typed Unicode character gives.
// Codes 1..31 and 127 stand for their pictures (1 is a smiling face, 3 a
// heart, 127 a house), as the display shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

// The Unicode character code `code` shows; code 0 gives U+0000.
char32_t cp437ToUnicode(std::uint8_t code);

// The code that shows the Unicode character c, if the character set has it.
std::optional<std::uint8_t> unicodeToCp437(char32_t c);

// Appends c to out in UTF-8.
void appendUtf8(std::string& out, char32_t c);

// The characters of UTF-8 text; nullopt unless the text is well-formed UTF-8
// (no stray or missing continuation bytes, no overlong forms, no surrogates).
std::optional<std::u32string> decodeUtf8(std::string_view text);

// The length of the well-formed UTF-8 sequence of two to four bytes at `at`,
// or 0: bytes of code page 437 text that would read as UTF-8.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

}  // namespace bc
