// The question bank: records 1..100 of four text fields each (the question,
// the correct answer, two wrong answers), read once at start-up.
#pragma once

#include <array>
#include <string>

namespace bc {

inline constexpr int kMaxQuestions = 100;
inline constexpr int kDefaultQuestionCount = 100;
inline constexpr int kFieldsPerQuestion = 4;
inline constexpr const char* kDefaultQuestionFile = "c:\\trivia\\Bible.tqz";

struct QuestionRecord {
    std::array<std::string, kFieldsPerQuestion + 1> fields;  // fields 1..4; field 0 unused
};

class QuestionBank {
public:
    // Field f (1..4) of record n (1..100).  Any other record or field fails
    // with "Illegal function call" rather than reach outside the bank.
    const std::string& field(int record, int fieldNumber) const;
    void setField(int record, int fieldNumber, std::string text);

private:
    std::array<QuestionRecord, kMaxQuestions + 1> records_;  // record 0 unused
};

}  // namespace bc
