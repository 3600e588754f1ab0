// A temporary folder of this fuzzing process, for targets that read files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace bc::fuzz {

inline const std::filesystem::path& workFolder(std::string_view target) {
    static const std::filesystem::path folder = [target] {
        auto path = std::filesystem::temp_directory_path() /
                    ("fuzz-" + std::string(target) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    // Removed when the process ends normally; a crash leaves it for a look.
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(workFolder({}), ignored);
    }) == 0;
    (void)removedAtExit;
    return folder;
}

}  // namespace bc::fuzz
