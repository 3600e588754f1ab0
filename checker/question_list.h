// Question lists as authors write them in any editor, turned into question
// files the game reads exactly as written.
//
// A list holds one question a line: the question, the right answer and the
// two wrong answers, separated by commas.  A field that holds a comma stands
// in double quotes, and a double quote inside quotes is written twice.
// Blanks and tabs around a field are dropped; blank lines are skipped.  The
// text is UTF-8 (a byte-order mark is allowed) or, when it is not valid
// UTF-8, the PC character set (code page 437); lines end with CR LF, LF or
// CR.
//
// The file written has one record a line with CR LF line ends, code page 437
// bytes, and quotes only around a field that needs them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace bc {

// Where a list cannot be converted: its line and, where one character is to
// blame, its column (counted in characters from 1; 0 for the whole line).
struct QuestionListError : std::runtime_error {
    QuestionListError(int line, int column, const std::string& message)
        : std::runtime_error(message), line(line), column(column) {}
    int line;
    int column;
};

// The question file's bytes.  Refuses (QuestionListError) what the game
// could not read as written or would show otherwise: a character without a
// code page 437 form or one the screen takes as a control code, a line of
// other than four fields, an empty field, a field too long for its row, a
// wrong answer equal to the right one, a field that needs quotes and holds a
// double quote, more questions than the bank holds.
std::string convertQuestionList(std::string_view list);

}  // namespace bc
