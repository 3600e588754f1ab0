// A whole file as its bytes, for tests that look at what a program wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bc::test {

// The file's bytes; empty when it cannot be read, so that the test fails on
// what it expected to find there.
inline std::string fileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace bc::test
