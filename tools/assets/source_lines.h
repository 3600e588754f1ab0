// Reading a source file as lines, with the line numbers errors report.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bc::assets {

struct SourceLine {
    int number;        // 1-based
    std::string text;  // without its line end (LF or CR LF)
};

// Every line of the file; fails when it cannot be read.
std::vector<SourceLine> readSourceLines(const std::filesystem::path& file);

// True for a line that holds only blanks or starts with '#' after blanks.
bool isCommentOrBlank(const std::string& text);

// The Unicode characters of a UTF-8 line; fails on a malformed sequence.
std::u32string decodeUtf8(const std::filesystem::path& file, const SourceLine& line);

}  // namespace bc::assets
