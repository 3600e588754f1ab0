// A word for a shell command line, for tests that run programs through
// std::system or popen: in single quotes, each quote inside written '\'',
// so that no path or text is split, expanded or ends the quotes early.
#pragma once

#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>

namespace bc::test {

inline std::string shellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// A path, by its own bytes (a template, so that no text is taken for a path).
template <typename Path>
    requires std::same_as<Path, std::filesystem::path>
std::string shellQuoted(const Path& path) {
    return shellQuoted(std::string_view(path.native()));
}

}  // namespace bc::test
