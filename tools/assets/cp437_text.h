// UTF-8 source text turned into the PC character set (code page 437), with
// the game's own table.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bc::assets {

// One byte a character; fails (SourceError) on a character the set lacks.
std::string toCp437(const std::filesystem::path& file, int lineNumber, std::string_view utf8);

}  // namespace bc::assets
