// Every shipped question bank, written as an author would write its source in
// an editor (one question a line, commas between the fields), converts into
// the shipped file byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "checker/question_list.h"
#include "tests/assets/data_fixture.h"

namespace bc::test {
namespace {

struct Bank {
    std::filesystem::path source;  // the table in assets/questions
    std::string file;              // in the data folder
};

std::vector<Bank> builtBanks() {
    std::vector<Bank> banks;
    std::istringstream list(BC_QUESTION_BANKS);
    for (std::string entry; std::getline(list, entry, '|');) {
        const auto equals = entry.find('=');
        banks.push_back({entry.substr(0, equals), entry.substr(equals + 1)});
    }
    return banks;
}

// A field as a list holds it: in quotes when it holds a comma, a quote in quotes doubled.
std::string listField(const std::string& text) {
    if (text.find(',') == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The question list of a source table: the question and its three answers
// are the table's second to fifth columns (after the category).
std::string questionList(const std::filesystem::path& source) {
    std::ifstream in(source);
    EXPECT_TRUE(in) << source;
    std::string list;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> columns;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) columns.push_back(cell);
        EXPECT_GE(columns.size(), 5u) << line;
        if (columns.size() < 5) continue;
        for (std::size_t c = 1; c <= 4; ++c) list += listField(columns[c]) + (c < 4 ? "," : "\n");
    }
    return list;
}

TEST(QuestionLists, EveryShippedBankConvertsToItsShippedFileByteForByte) {
    const std::vector<Bank> banks = builtBanks();
    ASSERT_FALSE(banks.empty());
    for (const Bank& bank : banks) {
        const std::vector<std::uint8_t> shipped = readDataFile(bank.file);
        try {
            EXPECT_EQ(convertQuestionList(questionList(bank.source)), std::string(shipped.begin(), shipped.end()))
                << bank.file;
        } catch (const QuestionListError& error) {
            ADD_FAILURE() << bank.source << ":" << error.line << ":" << error.column << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace bc::test
