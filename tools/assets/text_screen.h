// A prepared 80x25 text screen, read from a source in three parts:
//
//   colour KEY HH [words]   one line per colour key: a single character and
//                           the attribute it stands for, two hex digits
//                           (background in the high digit, foreground low)
//   text                    then 25 lines of exactly 80 characters, UTF-8,
//                           each one shown as its code page 437 character
//   colours                 then 25 lines of exactly 80 colour keys, one per
//                           cell of the text above
//
// Before "text", blank lines and lines starting with '#' are comments.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bc::assets {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// The screen as display memory holds it: per cell the character code, then
// the attribute; row by row (4000 bytes).
std::vector<std::uint8_t> readTextScreen(const std::filesystem::path& file);

}  // namespace bc::assets
