/*
 * Runs the question file check on small files in a temporary folder and compares its status, its
 * listing and its messages with the exact text a user should see. Most inputs are built by
 * records(), with one deliberate flaw added where a warning is wanted. The fixture's check()
 * writes the bytes and hands over to checkPath(), which runs the check with both streams caught
 * and picks the warnings out of the listing. Tests that need a missing file or a special path call
 * checkPath() directly.
 */
#include "checker/question_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace bc {
namespace {

// Numbers the records from first on, so records(1, 2) gives "Q2,A2,B2,C2" and a line end. The
// lines end with CR LF because a line feed alone would bring a warning of its own, and the last
// one has its line end too, so that more text can be appended.
std::string records(int count, int first = 1) {
    std::string text;
    for (int n = first; n < first + count; ++n) {
        const std::string number = std::to_string(n);
        text += "Q" + number + ",A" + number + ",B" + number + ",C" + number + "\r\n";
    }
    return text;
}

// The warnings are the output's warning lines in their order, without the "warning: " before them;
// the output keeps them in full.
struct CheckRun {
    int status = -1;
    std::string output;
    std::string errors;
    std::vector<std::string> warnings;
};

class QuestionCheckTest : public ::testing::Test {
protected:
    // Writes the same file anew on every call, so a loop over cases can share one fixture. Without
    // a count the check goes by the whole records in the file, up to 100.
    CheckRun check(const std::string& bytes, std::optional<float> count = std::nullopt) const {
        folder.write("start/mine.tqz", bytes);
        return checkPath("mine.tqz", count);
    }

    CheckRun checkPath(std::string_view path, std::optional<float> count = std::nullopt) const {
        const DosFiles files(FileLocations{folder.root() / "data", std::nullopt, folder.root() / "start"});
        std::ostringstream out, errors;
        CheckRun run;
        run.status = checkQuestionFile(files, path, count, out, errors);
        run.output = out.str();
        run.errors = errors.str();
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            // Searching backwards from position 0 can match only at the start of the line, and 9
            // is the length of "warning: ". The closing line with the number of warnings is
            // therefore not taken for one.
            if (line.rfind("warning: ", 0) == 0) run.warnings.push_back(line.substr(9));
        }
        return run;
    }

    test::TempFolder folder;
};

TEST_F(QuestionCheckTest, ACleanFileShowsItsRecordsAndNoWarnings) {
    const CheckRun run = check(records(2) + "\x1a");
    EXPECT_EQ(run.status, kCheckClean);
    EXPECT_EQ(run.output,
              "1. Q1   (line 1)\n   right: A1\n   wrong: B1\n   wrong: C1\n"
              "2. Q2   (line 2)\n   right: A2\n   wrong: B2\n   wrong: C2\n"
              "2 records, no warnings\n");
}

TEST_F(QuestionCheckTest, WhatIsNoProblemGivesNoWarning) {
    const std::string answers = ",A,B,C\r\n";
    // The lengths 78 and 73 are the longest that fit; the next test has 79 and 74 warn. Bytes 0x82
    // and 0x84 cannot start a UTF-8 character, so they do not look like UTF-8 text. Empty lines
    // after the last record make no fields, unlike one in the middle of a record.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a question of 78 characters", std::string(78, 'q') + answers},
        {"an answer of 73 characters", "Q," + std::string(73, 'a') + ",B,C"},
        {"code page 437 letters", "Qu\x82 \x84?" + answers},
        {"empty lines after the last record", records(1) + "\r\n\r\n"},
        {"an end mark and line ends after it", records(1) + "\x1a\r\n\x1a"},
    };
    for (const auto& [what, bytes] : cases) {
        const CheckRun run = check(bytes);
        EXPECT_EQ(run.status, kCheckClean) << what << "\n" << run.output;
    }
}

// Each file shows one problem; the check names it in one warning.
TEST_F(QuestionCheckTest, EachProblemGivesItsWarning) {
    struct WarningCase {
        const char* what;
        std::string bytes;
        std::optional<float> count;
        std::string warning;
    };
    // In the first case the fields are Q1, A1, an empty one and B1, so wrong answer 1 is empty;
    // with the four of record 2 that makes 8 fields, two whole records, and no second warning. Ten
    // fields are two records with two fields left over. A fractional count loads the whole part
    // but draws up to the next whole number: 1.5 loads 1 record and draws up to 2. The count
    // 3.0000002f is the float next above 3, so even the smallest excess must be noticed.
    const std::vector<WarningCase> cases = {
        {"an empty line shifts the fields", "Q1,A1\r\n\r\nB1\r\n" + records(1, 2), std::nullopt,
         "record 1, wrong answer 1 (line 2) is empty: an empty line makes an empty field, and every later field "
         "moves one place on"},
        {"a wrong answer equal to the right one", "Q,Same,B,Same\r\n", std::nullopt,
         "record 1, wrong answer 2 (line 1) is the same as the right answer: choosing it would be judged right"},
        {"a wrong answer like the right one but for its blanks", "Who built the ark?,Noah,\"Noah \",Abraham\r\n",
         std::nullopt,
         "record 1, wrong answer 1 (line 1) is the same as the right answer but for the blanks around it: a player "
         "cannot tell them apart"},
        {"two wrong answers alike", "Q,A,\" B\",B\r\n", std::nullopt,
         "record 1, wrong answer 2 (line 1) is the same as wrong answer 1: a player sees two answers alike"},
        {"a field of blanks", "Q,\"   \",B,C\r\n", std::nullopt,
         "record 1, the right answer (line 1) holds only blanks: it shows as nothing"},
        {"a question too long for its row", std::string(79, 'q') + ",A,B,C", std::nullopt,
         "record 1, the question (line 1) has 79 characters; 78 fit on its row"},
        {"an answer too long for its row", records(1) + "Q2,A2,B2," + std::string(74, 'c'), std::nullopt,
         "record 2, wrong answer 2 (line 2) has 74 characters; 73 fit on its row"},
        {"a bell in a question", "Ring\a?,A,B,C", std::nullopt, "record 1, the question (line 1) holds byte 7, which rings the bell"},
        {"a line end inside quotes", "Q,\"two\r\nlines\",B,C", std::nullopt,
         "record 1, the right answer (line 1) holds byte 13, which ends the line"},
        {"a byte shown as a picture", "Q,A\x01,B,C", std::nullopt,
         "record 1, the right answer (line 1) holds byte 1, which shows as the picture \u263A"},
        {"UTF-8 text", "Q,Caf\xC3\xA9,B,C", std::nullopt,
         "record 1, the right answer (line 1) looks like UTF-8 text: the game shows each byte as a character of "
         "code page 437, so \"\xC3\xA9\" shows as \"\u251C\u2310\"; save the file in code page 437"},
        {"a line feed alone", "Q,A,B\n,C", std::nullopt,
         "line 1 ends with a line feed alone: the field runs on into line 2; save the file with CR LF line ends"},
        {"a line feed alone inside a quoted field", "Q,\"A\nB\",B,C\r\n", std::nullopt,
         "record 1, the right answer (line 1) holds byte 10, which ends the line"},
        {"one record read of more", records(1) + "Q2,A2,B2,C2\r\n", 1,
         "the text from line 2 on is never read: the game reads 1 record of 4 fields, and the file holds 8 fields"},
        {"half a record at the end", records(2) + "Q3,A3\r\n", std::nullopt,
         "the text from line 3 on is never read: the game reads 2 records of 4 fields, and the file holds 10 fields"},
        {"more records than the count", records(3), 2,
         "the text from line 3 on is never read: the game reads 2 records of 4 fields, and the file holds 12 fields"},
        {"a count that is not a whole number", records(1), 1.5f,
         "the count 1.5 loads 1 record, but the game draws record numbers up to 2: record 2 is never loaded and "
         "shows as an empty question"},
        {"a count just above a whole number", records(3), 3.0000002f,
         "the count 3.0000002 loads 3 records, but the game draws record numbers up to 4: record 4 is never loaded "
         "and shows as an empty question"},
        {"a count below 1", "", 0.5f,
         "the count 0.5 loads no record, but the game draws record numbers up to 1: record 1 is never loaded and "
         "shows as an empty question"},
        {"more records than the bank holds", records(101), std::nullopt,
         "the file holds 101 records; the game reads at most 100"},
        {"text after the end mark", records(1) + "\x1a\r\nold text", std::nullopt,
         "the text after the end mark (byte 26) on line 3 is never read"},
    };
    for (const WarningCase& c : cases) {
        const CheckRun run = check(c.bytes, c.count);
        EXPECT_EQ(run.status, kCheckWarnings) << c.what;
        // The whole list is compared, so a second warning for the same flaw fails as well as a
        // missing one.
        EXPECT_EQ(run.warnings, std::vector<std::string>{c.warning}) << c.what << "\n" << run.output;
    }
}

TEST_F(QuestionCheckTest, ErrorsAreTheGamesOwnMessages) {
    struct ErrorCase {
        const char* what;
        std::string path;
        std::optional<float> count;
        std::string error;
    };
    folder.write("start/two.tqz", records(2));
    const std::string start = (folder.root() / "start").string();
    const std::string kCountRefused = "the game accepts a count from 0 to 100 and asks again for any other\n";
    // With no comma or line end to cut it, the file is a single field of 40,000 characters.
    folder.write("start/long.tqz", std::string(40'000, 'x'));
    // A count of 3 needs 3 * 4 = 12 fields and two.tqz has 8, so the first one missing is field 1
    // of record 3. A missing folder gives "Path not found" and a missing file in a folder that
    // exists "File not found".
    const std::vector<ErrorCase> cases = {
        {"a field longer than a string holds", "long.tqz", std::nullopt, "Out of memory\n"},
        {"a name without a file", "c:\\", std::nullopt,
         "c:\\: File not found in " + (folder.root() / "data").string() + "\n"},
        {"too few fields for the count", "two.tqz", 3,
         "two.tqz: Input past end of file (record 3 needs field 1, but the file's data ends after 8 fields)\n"},
        {"a missing file", "none.tqz", std::nullopt, "none.tqz: File not found in " + start + "\n"},
        {"a missing folder", "none\\two.tqz", std::nullopt, "none\\two.tqz: Path not found in " + start + "/none\n"},
        {"a refused character", "two*.tqz", std::nullopt, "two*.tqz: Bad file name in " + start + "\n"},
        {"a count above the bank", "two.tqz", 101, kCountRefused},
        {"a count below nothing", "two.tqz", -1, kCountRefused},
    };
    for (const ErrorCase& c : cases) {
        const CheckRun run = checkPath(c.path, c.count);
        EXPECT_EQ(run.status, kCheckError) << c.what;
        EXPECT_EQ(run.errors, c.error) << c.what;
    }
    const CheckRun shortRun = checkPath("two.tqz", 3);
    EXPECT_NE(shortRun.output.find("2. Q2"), std::string::npos) << "the records before the error are shown";
}

// A count of nothing loads nothing, but a question is still drawn: record 1.
TEST_F(QuestionCheckTest, ACountOfNothingStillNeedsTheFileAndDrawsAnEmptyQuestion) {
    // Nothing has been written yet, so the file is missing, and a count of 0 does not excuse that.
    EXPECT_EQ(checkPath("none.tqz", 0).status, kCheckError);
    const CheckRun run = check("", 0);
    EXPECT_EQ(run.status, kCheckWarnings);
    EXPECT_EQ(run.output,
              "warning: the count 0 loads no record, but the game draws record numbers up to 1: record 1 is never "
              "loaded and shows as an empty question\n"
              "0 records, 1 warning\n");
}

// A whole count draws only the records it loads.
TEST_F(QuestionCheckTest, AWholeCountDrawsOnlyWhatItLoads) {
    // The file holds just as many records as the count, so no text is left unread; 100 is the
    // largest count accepted.
    for (const int count : {1, 2, 3, 100}) {
        EXPECT_EQ(check(records(count), static_cast<float>(count)).status, kCheckClean) << count;
    }
}

}  // namespace
}  // namespace bc
