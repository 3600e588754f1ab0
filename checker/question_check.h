// The question-file check for people who write their own question files:
// reads a file with the game's own reader, shows each record as the game
// would use it, and warns of what would go wrong on the question screen.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "platform/files/dos_files.h"

namespace bc {

// Exit statuses of the check.
inline constexpr int kCheckClean = 0;
inline constexpr int kCheckWarnings = 1;
inline constexpr int kCheckError = 2;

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
