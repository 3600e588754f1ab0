// The question file: the two start-up prompts, and the reading of the bank by
// the file's field syntax (commas and line ends, optional quotes, byte 26).
#pragma once

#include <string>
#include <string_view>

#include "platform/files/dos_files.h"
#include "platform/keyboard/line_entry.h"
#include "questions/question_bank.h"

namespace bc {

struct QuestionFileChoice {
    std::string path;   // as typed, or kDefaultQuestionFile
    float count = 0;    // questionCount
};

// "What question file do you want (Enter) Bible.tqz? " and, for a typed
// file, "How many questions are there? ".
QuestionFileChoice chooseQuestionFile(LineEntry& lineEntry);

// Reads one field by the field syntax; fails with "Input past end of file".
std::string readTextField(InputFile& file);

// Fills records 1..count of the bank, or fails.
void loadQuestionBank(const DosFiles& files, std::string_view path, float count, QuestionBank& bank);

}  // namespace bc
