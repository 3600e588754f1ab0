// A fault in an asset source, reported with the file and line it stands on.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace bc::assets {

class SourceError : public std::runtime_error {
public:
    SourceError(const std::filesystem::path& file, int line, const std::string& what)
        : std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + what) {}
};

}  // namespace bc::assets
