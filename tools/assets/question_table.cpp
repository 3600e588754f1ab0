/*
 * Turns a tab-separated question table into the bytes of the game's question file, in two separate
 * steps. Reading splits each line that is neither blank nor a comment into columns and checks
 * them, throwing at the first fault, so a caller gets the whole bank or nothing. Encoding checks
 * nothing itself: it relies on the reader having refused double quotes and control characters,
 * which would break the records.
 */
#include "tools/assets/question_table.h"

#include <algorithm>

#include "tools/assets/source_error.h"
#include "tools/assets/source_lines.h"

namespace bc::assets {
namespace {

// Empty columns are kept, so n tabs give n + 1 columns; a tab at the end of a line adds an empty
// last one, which the count of eight then catches.
std::vector<std::string> splitTabs(const std::string& text) {
    std::vector<std::string> columns;
    std::size_t start = 0;
    for (;;) {
        const auto tab = text.find('\t', start);
        columns.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return columns;
        start = tab + 1;
    }
}

void checkText(const std::filesystem::path& file, int line, const std::string& what, const std::string& text,
               std::size_t maxLength) {
    if (text.empty()) throw SourceError(file, line, what + " is empty");
    // The test for empty text has to come first, as front() and back() need at least one
    // character.
    if (text.front() == ' ' || text.back() == ' ') {
        throw SourceError(file, line, what + " begins or ends with a blank (the game's reader drops them)");
    }
    for (const char c : text) {
        // Bytes of a UTF-8 character are refused either way: negative where char is signed, above
        // 126 where it is not. So size() below counts characters.
        if (c < 32 || c > 126) throw SourceError(file, line, what + " holds a character that is not plain ASCII");
        if (c == '"') throw SourceError(file, line, what + " holds a double quote (the file cannot carry one)");
    }
    if (text.size() > maxLength) {
        throw SourceError(file, line, what + " has " + std::to_string(text.size()) + " characters, more than " +
                                          std::to_string(maxLength));
    }
}

void appendField(std::vector<std::uint8_t>& out, const std::string& text) {
    // A bare comma would end the field early: Yes, he did goes out in quotes, Moses without.
    const bool quoted = text.find(',') != std::string::npos;
    if (quoted) out.push_back('"');
    out.insert(out.end(), text.begin(), text.end());
    if (quoted) out.push_back('"');
}

}  // namespace

std::vector<QuestionSource> readQuestionTable(const std::filesystem::path& file) {
    std::vector<QuestionSource> questions;
    for (const SourceLine& line : readSourceLines(file)) {
        if (isCommentOrBlank(line.text)) continue;
        const std::vector<std::string> columns = splitTabs(line.text);
        if (columns.size() != 8) {
            throw SourceError(file, line.number,
                              std::to_string(columns.size()) +
                                  " columns, not 8 (the last is the difficulty: easy, middling or hard)");
        }
        // Columns 2 to 4 are the answers, the right one first; column 7, the difficulty, is
        // checked below but not kept.
        QuestionSource q{line.number, columns[0], columns[1], {columns[2], columns[3], columns[4]}, columns[5],
                         columns[6]};
        if (std::find(kCategories.begin(), kCategories.end(), q.category) == kCategories.end()) {
            throw SourceError(file, line.number,
                              "the category '" + q.category + "' is not Law, Prophets, Gospels or Letters");
        }
        if (std::find(kDifficulties.begin(), kDifficulties.end(), columns[7]) == kDifficulties.end()) {
            throw SourceError(file, line.number,
                              "the difficulty '" + columns[7] + "' is not easy, middling or hard");
        }
        checkText(file, line.number, "the question", q.question, kMaxQuestionLength);
        for (const std::string& answer : q.answers) checkText(file, line.number, "an answer", answer, kMaxAnswerLength);
        // The comparison is exact, so answers differing only in case count as different.
        if (q.answers[0] == q.answers[1] || q.answers[0] == q.answers[2] || q.answers[1] == q.answers[2]) {
            throw SourceError(file, line.number, "two answers are the same");
        }
        checkText(file, line.number, "the reference", q.reference, kMaxQuestionLength);
        checkText(file, line.number, "the phrase", q.phrase, kMaxQuestionLength * 2);
        questions.push_back(std::move(q));
    }
    return questions;
}

std::vector<std::uint8_t> encodeQuestionFile(const std::vector<QuestionSource>& questions) {
    std::vector<std::uint8_t> out;
    for (const QuestionSource& q : questions) {
        appendField(out, q.question);
        // The answers keep the table's order, so the right one directly follows the question in
        // each record.
        for (const std::string& answer : q.answers) {
            out.push_back(',');
            appendField(out, answer);
        }
        out.push_back('\r');
        out.push_back('\n');
    }
    return out;
}

}  // namespace bc::assets
