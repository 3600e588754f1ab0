#include "questions/question_file.h"

#include <utility>

namespace bc {

QuestionFileChoice chooseQuestionFile(LineEntry& lineEntry) {
    std::string path = lineEntry.inputText("What question file do you want (Enter) Bible.tqz? ");
    if (path.empty()) return {kDefaultQuestionFile, static_cast<float>(kDefaultQuestionCount)};
    // More questions than the bank holds would read past it, and a negative
    // count would draw record numbers below 1: both are asked for again.
    const float count = lineEntry.inputNumber("How many questions are there? ", [](float entered) {
        return entered >= 0 && entered <= static_cast<float>(kMaxQuestions);
    });
    return {std::move(path), count};
}

}  // namespace bc
