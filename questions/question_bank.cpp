/*
 * Gives checked access to the bank's text fields, with reads and writes passing through checkIndex
 * first.
 */
#include "questions/question_bank.h"

#include <utility>

#include "platform/core/errors.h"

namespace bc {
namespace {

constexpr FailPlace kBankIndexPlace{0x0D20, 0x0071};

// Slot 0 exists in both arrays, yet record 0 or field 0 fails like 101 or 5.
void checkIndex(int record, int fieldNumber) {
    if (record < 1 || record > kMaxQuestions || fieldNumber < 1 || fieldNumber > kFieldsPerQuestion)
        fail(ErrorCode::IllegalFunctionCall, kBankIndexPlace);
}

}  // namespace

const std::string& QuestionBank::field(int record, int fieldNumber) const {
    checkIndex(record, fieldNumber);
    return records_[record].fields[fieldNumber];
}

void QuestionBank::setField(int record, int fieldNumber, std::string text) {
    checkIndex(record, fieldNumber);
    records_[record].fields[fieldNumber] = std::move(text);
}

}  // namespace bc
