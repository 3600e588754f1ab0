// Files written whole or not at all.
#pragma once

#include <filesystem>
#include <string>

namespace bc {

// Writes the bytes to a new file beside `to` and renames it into place, so
// that `to` is never left half written; false with errno set on failure.
bool writeWholeFile(const std::filesystem::path& to, const std::string& bytes);

}  // namespace bc
