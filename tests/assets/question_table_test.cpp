// The asset compiler's question tables: every row ends with its difficulty,
// and a table with a row that lacks one, or names another, is refused with
// its file and line, leaving no question file behind for the build to trust.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace bc::test {
namespace {

const std::string kRow = "Law\tWho built the ark?\tNoah\tMoses\tAbraham\tGenesis 6:14\tMake thee an ark of gopher wood";

struct TableCase {
    std::string what;
    std::string lastRow;  // after a good row
    std::string error;    // what the compiler says; empty when it compiles the table
};

const std::vector<TableCase> kTableCases = {
    {"easy", kRow + "\teasy", ""},
    {"middling", kRow + "\tmiddling", ""},
    {"hard", kRow + "\thard", ""},
    {"no difficulty", kRow, ":4: 7 columns, not 8 (the last is the difficulty: easy, middling or hard)"},
    {"an empty difficulty", kRow + "\t", ":4: the difficulty '' is not easy, middling or hard"},
    {"a difficulty in capitals", kRow + "\tHard", ":4: the difficulty 'Hard' is not easy, middling or hard"},
    {"another word", kRow + "\tdifficult", ":4: the difficulty 'difficult' is not easy, middling or hard"},
    {"a ninth column", kRow + "\teasy\teasy", ":4: 9 columns, not 8 (the last is the difficulty: easy, middling or hard)"},
};

TEST(QuestionTable, EveryRowMustEndWithItsDifficulty) {
    const std::string record = "Who built the ark?,Noah,Moses,Abraham\r\n";
    for (const TableCase& c : kTableCases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::filesystem::path table =
            folder.write("bank.tsv", "# a bank\n" + kRow + "\thard\n\n" + c.lastRow + "\n");
        // A question file from an earlier build, which a refused table must not leave standing.
        const std::filesystem::path out = folder.write("BANK.TQZ", "stale");
        const std::filesystem::path errors = folder.root() / "errors.txt";
        const std::string command = std::string("'") + BC_ASSET_COMPILER + "' questions '" + table.string() + "' '" +
                                    out.string() + "' 2>'" + errors.string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        if (c.error.empty()) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << fileContents(errors);
            EXPECT_EQ(fileContents(out), record + record);
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 1);
            EXPECT_EQ(fileContents(errors), "bc-assets: " + table.string() + c.error + "\n");
            EXPECT_FALSE(std::filesystem::exists(out));
        }
    }
}

}  // namespace
}  // namespace bc::test
