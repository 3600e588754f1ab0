// Files written whole or not at all.
#pragma once

#include <filesystem>
#include <string>

namespace bc {

// Why a device, a pipe or a folder is not written over.
inline constexpr const char* kNotARegularFile = "it is not a regular file";

// Writes the bytes to a new file beside where `to` is written (through a
// symbolic link, beside its target) and renames it into place, so that the
// file is never left half written and a link stays a link.  A regular file
// keeps its permissions.  Anything there that is neither a regular file nor
// missing (a device, a pipe, a folder) is refused: renaming would replace it.
// Returns why it could not be written; empty when it was.
std::string writeWholeFile(const std::filesystem::path& to, const std::string& bytes);

}  // namespace bc
