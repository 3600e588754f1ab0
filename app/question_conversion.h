// --convert-questions IN OUT: a question list from any editor made into a
// question file the game reads exactly as written.
#pragma once

#include <filesystem>
#include <ostream>

namespace bc {

// Exit statuses of the conversion.
inline constexpr int kConverted = 0;
inline constexpr int kConversionRefused = 1;  // the list breaks a rule; its line and column are named
inline constexpr int kConversionFileError = 2;  // IN cannot be read or OUT cannot be written

// Converts the list `from` into the file `to`, which appears whole or not at
// all: nothing is written on any error.  A symbolic link `to` is written
// through to its target; a device, a pipe or a folder there is refused; "-"
// writes the file on `out`.  Tells what it did on `out` (unless the file went
// there) and why it failed on `errors`, one line each.
int convertQuestionFile(const std::filesystem::path& from, const std::filesystem::path& to, std::ostream& out,
                        std::ostream& errors);

}  // namespace bc
