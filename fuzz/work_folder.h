// A temporary folder of this fuzzing process, for targets that read files.
#pragma once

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
    return folder;
}

}  // namespace bc::fuzz
