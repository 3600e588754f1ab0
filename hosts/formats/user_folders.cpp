/*
 * Picks a folder path from the environment, and neither creates the folder nor checks that it
 * exists.
 */
#include "hosts/formats/user_folders.h"

#include <cstdlib>

namespace bc {

std::optional<std::filesystem::path> userFolder(const char* variable, const std::filesystem::path& underHome) {
    const char* value = std::getenv(variable);
    // An empty value is not absolute either, so it falls through to HOME.
    if (value != nullptr && std::filesystem::path(value).is_absolute()) return std::filesystem::path(value);
    const char* home = std::getenv("HOME");
    if (home == nullptr || !std::filesystem::path(home).is_absolute()) return std::nullopt;
    return std::filesystem::path(home) / underHome;
}

}  // namespace bc
