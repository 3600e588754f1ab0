// The question-file check for people who write their own question files:
// reads a file with the game's own reader, shows each record as the game
// would use it, and warns of what would go wrong on the question screen.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/dos_files.h"

namespace bc {

// Exit statuses of the check.
inline constexpr int kCheckClean = 0;
inline constexpr int kCheckWarnings = 1;
inline constexpr int kCheckError = 2;

struct QuestionFileWarning {
    std::string text;
    // The game reads the file otherwise than it is laid out (a line feed
    // alone, a control byte in a field): what the game would show is not
    // what its author wrote.
    bool misread = false;
};

struct QuestionFileCheck {
    std::size_t records = 0;  // the records the game reads
    std::vector<QuestionFileWarning> warnings;
    // Set when the game would stop with an error (its own message, naming
    // the file) or the count is one the game refuses.
    std::optional<std::string> error;
};

// Checks the question file at `path` as below, and writes each record the
// game reads, as it will use it, to `listing` when one is given.
QuestionFileCheck checkQuestionFile(const DosFiles& files, std::string_view path, std::optional<float> count,
                                    std::ostream* listing);

// Checks the question file at `path` (a typed path, resolved as the game
// resolves it).  `count` is the number of questions as typed at the count
// prompt; without one, the whole records the file holds, at most 100.
// Writes the records and the warnings to `out`, and an error, as one line
// naming the file, to `errors`; returns kCheckClean, kCheckWarnings, or
// kCheckError when the game would stop with an error (its own message is
// shown) or the count is one the game refuses.
int checkQuestionFile(const DosFiles& files, std::string_view path, std::optional<float> count, std::ostream& out,
                      std::ostream& errors);

}  // namespace bc
