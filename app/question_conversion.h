// --convert-questions IN OUT: a question list from any editor made into a
// question file the game reads exactly as written.
#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>

namespace bc {

// Exit statuses of the conversion.
inline constexpr int kConverted = 0;
inline constexpr int kConversionRefused = 1;  // the list breaks a rule; its line and column are named
inline constexpr int kConversionFileError = 2;  // IN cannot be read or OUT cannot be written

// The most bytes a question list may hold: a list of as many questions as
// the bank holds, every field as long as its row and in UTF-8, is a tenth of it.
inline constexpr std::size_t kMostListBytes = std::size_t{1} << 20;

// Converts the list `from` into the file `to`, which appears whole or not at
// all: nothing is written on any error.  `from` must be a regular file of
// at most kMostListBytes.  Tells what it did on `out` and why
// it failed on `errors`, one line each.
int convertQuestionFile(const std::filesystem::path& from, const std::filesystem::path& to, std::ostream& out,
                        std::ostream& errors);

}  // namespace bc
