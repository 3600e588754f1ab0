// The question file: the two start-up prompts, and the reading of the bank by
// the file's field syntax (commas and line ends, optional quotes, byte 26).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/errors.h"
#include "platform/files/byte_source.h"
#include "platform/files/dos_files.h"
#include "platform/keyboard/line_entry.h"
#include "questions/question_bank.h"

namespace bc {

// Byte 26 (Ctrl-Z): the file's data ends here.
inline constexpr int kEndOfFileMark = 26;

// Where the question file's failures are reported.
inline constexpr FailPlace kOpenQuestionFilePlace{0x0D20, 0x0016};
inline constexpr FailPlace kReadQuestionFieldPlace{0x0D20, 0x0042};

struct QuestionFileChoice {
    std::string path;   // as typed, or kDefaultQuestionFile
    float count = 0;    // questionCount
};

// "What question file do you want (Enter) Bible.tqz? " and, for a typed
// file, "How many questions are there? ".  A count above 100 or below 0 is
// refused like an unreadable number ("Redo from start") and asked again.
QuestionFileChoice chooseQuestionFile(LineEntry& lineEntry);

// Reads one field by the field syntax; fails with "Input past end of file",
// or "Out of memory" for a field of more than 32,767 bytes.
// A byte 26 is left unread, so the source stays at its end for later fields.
std::string readTextField(ByteSource& file);

// Fills records 1..count of the bank (never more than the bank holds), or
// fails.
void loadQuestionBank(const DosFiles& files, std::string_view path, float count, QuestionBank& bank);

}  // namespace bc
