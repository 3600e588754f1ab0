// The shipped question bank: read by the game's own reader it gives exactly
// the questions of the source table, each fitting its row with three
// different answers, and every question's reference and phrase are found in
// the King James Version text of the `bible` command.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "questions/question_bank.h"
#include "questions/question_file.h"
#include "tests/assets/data_fixture.h"

namespace bc::test {
namespace {

constexpr int kShippedQuestions = 100;

struct SourceQuestion {
    std::vector<std::string> fields;  // question, right, wrong, wrong
    std::string reference;
    std::string phrase;
};

// The source table: six tab-separated columns, '#' comment lines.
std::vector<SourceQuestion> readSourceTable() {
    std::ifstream in(kAssetSourceDir / "questions" / "bible.tsv");
    EXPECT_TRUE(in) << "no question table";
    std::vector<SourceQuestion> questions;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> columns;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
            columns.push_back(line.substr(start, tab - start));
        }
        columns.push_back(line.substr(start));
        EXPECT_EQ(columns.size(), 6u) << line;
        columns.resize(6);
        questions.push_back({{columns[0], columns[1], columns[2], columns[3]}, columns[4], columns[5]});
    }
    return questions;
}

class QuestionBankTest : public DataFixture {
protected:
    void SetUp() override {
        source = readSourceTable();
        ASSERT_EQ(source.size(), static_cast<std::size_t>(kShippedQuestions));
        loadQuestionBank(files, kDefaultQuestionFile, kDefaultQuestionCount, bank);
    }

    std::vector<SourceQuestion> source;
    QuestionBank bank;
};

TEST_F(QuestionBankTest, TheDefaultFileGivesTheSourceQuestionsInOrder) {
    for (int n = 1; n <= kShippedQuestions; ++n) {
        for (int f = 1; f <= 4; ++f) {
            EXPECT_EQ(bank.field(n, f), source[n - 1].fields[f - 1]) << "record " << n << ", field " << f;
        }
    }
}

TEST_F(QuestionBankTest, TheFileHoldsExactlyOneHundredRecordsWithCrLfLineEnds) {
    InputFile file = files.openDataFile("Bible.tqz", FailPlace{});
    for (int field = 0; field < kShippedQuestions * 4; ++field) readTextField(file);
    try {
        readTextField(file);
        ADD_FAILURE() << "the file holds more than " << kShippedQuestions << " records";
    } catch (const BasicError& error) {
        EXPECT_EQ(error.code(), static_cast<int>(ErrorCode::InputPastEndOfFile));
    }
    const std::vector<std::uint8_t> bytes = readDataFile("Bible.tqz");
    int lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++lines;
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a line feed without carriage return at byte " << i;
        }
    }
    EXPECT_EQ(lines, kShippedQuestions);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[bytes.size() - 1], '\n');
}

TEST_F(QuestionBankTest, EveryQuestionFitsItsRowsAndHasThreeDifferentAnswers) {
    std::set<std::string> questions;
    for (int n = 1; n <= kShippedQuestions; ++n) {
        const std::string& question = bank.field(n, 1);
        EXPECT_FALSE(question.empty()) << n;
        EXPECT_LE(question.size(), 78u) << question;
        EXPECT_TRUE(questions.insert(question).second) << "asked twice: " << question;
        std::set<std::string> answers;
        for (int f = 2; f <= 4; ++f) {
            const std::string& answer = bank.field(n, f);
            EXPECT_FALSE(answer.empty()) << question;
            EXPECT_LE(answer.size(), 73u) << answer;
            answers.insert(answer);
            for (const char c : answer + question) {
                EXPECT_TRUE(c >= 32 && c <= 126) << "not plain ASCII in: " << question;
            }
        }
        EXPECT_EQ(answers.size(), 3u) << "answers repeat in: " << question;
    }
}

// One verse as the `bible` command prints it unformatted: "Ge1:19 And the
// evening ..."; empty when the command is missing or fails.
std::string lookUpVerse(const std::string& book, const std::string& chapterAndVerse) {
    std::string command = "bible -f '";
    for (const char c : book) {
        if (c != ' ') command.push_back(c);
    }
    command += " " + chapterAndVerse + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

bool bibleCommandInstalled() { return std::system("command -v bible >/dev/null 2>&1") == 0; }

// True when the letters of `abbreviation` appear in order in `book` (the
// command shortens "1 Samuel" to "1Sm", "Song of Solomon" to "SSol").
bool abbreviates(const std::string& abbreviation, const std::string& book) {
    std::size_t at = 0;
    for (const char c : abbreviation) {
        while (at < book.size() && std::tolower(static_cast<unsigned char>(book[at])) !=
                                       std::tolower(static_cast<unsigned char>(c))) {
            ++at;
        }
        if (at++ >= book.size()) return false;
    }
    return true;
}

TEST_F(QuestionBankTest, EveryPhraseStandsInItsVerseOfTheKingJamesVersion) {
    if (!bibleCommandInstalled()) GTEST_SKIP() << "the bible command (Debian package bible-kjv) is not installed";
    // The command quietly moves a verse number out of range to the last verse
    // of the chapter, so the verse it printed is checked too.
    const std::regex referenceForm(R"(^((?:[1-3] )?[A-Za-z][A-Za-z ]*) (\d+):(\d+)$)");
    const std::regex printedForm(R"(^(\S+?)(\d+):(\d+) (.*)$)");
    for (const SourceQuestion& q : source) {
        std::smatch reference;
        if (!std::regex_match(q.reference, reference, referenceForm)) {
            ADD_FAILURE() << "not a reference to one verse: " << q.reference;
            continue;
        }
        const std::string verse = lookUpVerse(reference[1], std::string(reference[2]) + ":" + std::string(reference[3]));
        std::smatch printed;
        if (!std::regex_match(verse, printed, printedForm)) {
            ADD_FAILURE() << q.reference << " gives no verse: " << verse;
            continue;
        }
        EXPECT_TRUE(abbreviates(printed[1], reference[1]) && printed[2] == reference[2] && printed[3] == reference[3])
            << q.reference << " is not a verse of the Bible; the command gave " << printed[1] << printed[2] << ":"
            << printed[3];
        EXPECT_NE(std::string(printed[4]).find(q.phrase), std::string::npos)
            << q.reference << " does not say \"" << q.phrase << "\": " << printed[4];
    }
}

}  // namespace
}  // namespace bc::test
