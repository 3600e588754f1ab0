/*
 * Feeds the bytes of candidate question files to takeQuestionFile and checks the verdict, the
 * question count, the notes and the bytes handed on. One parameterised test runs over a table of
 * cases; unless a case is refused, the resulting bytes are written to a temporary folder and
 * counted again with questionsInFile, so the intake's count is held against what the file itself
 * yields. A separate test covers the size limit.
 */
#include "app/question_file_intake.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace bc {
namespace {

using Verdict = QuestionFileIntake::Verdict;

// Closes each record with the given end, the last one too, so more records can be joined on
// directly: lines(1, "\n") is "Question 1?,Right 1,Wrong 1,Other 1\n".
std::string lines(int count, const std::string& end) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n);
        text += "Question " + number + "?,Right " + number + ",Wrong " + number + ",Other " + number + end;
    }
    return text;
}

struct IntakeCase {
    const char* what;
    std::string bytes;
    Verdict verdict;
    std::size_t questions;
    std::string note;  // a note that is among the notes ("" when none is expected)
};

class QuestionFileIntakeTest : public testing::TestWithParam<IntakeCase> {
protected:
    test::TempFolder folder;
};

TEST_P(QuestionFileIntakeTest, TellsWhatBecomesOfTheFile) {
    const IntakeCase& c = GetParam();
    const QuestionFileIntake intake = takeQuestionFile(c.bytes, folder.root() / "scratch");
    EXPECT_EQ(intake.verdict, c.verdict) << c.what;
    EXPECT_EQ(intake.questions, c.questions) << c.what;
    if (c.note.empty()) {
        EXPECT_TRUE(intake.notes.empty()) << c.what << ": " << (intake.notes.empty() ? "" : intake.notes[0]);
    } else {
        // The notes are joined so that the expected piece may stand in any of them, and a failure
        // prints them all.
        std::string all;
        for (const std::string& note : intake.notes) all += note + "\n";
        EXPECT_NE(all.find(c.note), std::string::npos) << c.what << ": " << all;
    }
    // A refused file must hand on no bytes, so there is nothing to write and count below.
    if (c.verdict == Verdict::Refused) {
        EXPECT_TRUE(intake.file.empty()) << c.what;
        return;
    }
    // The file given to the game reads as the intake says.
    const auto file = folder.write("drive/MY.TQZ", intake.file);
    EXPECT_EQ(questionsInFile(file), c.questions) << c.what;
    if (c.verdict == Verdict::UsedAsItIs) {
        EXPECT_EQ(intake.file, c.bytes) << c.what;
    }
}

// The parentheses matter: braces would make a text of two characters, the one with code 80 and an
// x.
const std::string kLongAnswer(80, 'x');

// The binary row passes its length because the text holds zero bytes, at the first of which a
// plain literal would end; the 18 bytes include the literal's own closing zero. Its first line, up
// to the CR LF, has one comma and so counts as 2 fields. Cases are named by index because test
// names cannot hold the spaces of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Files, QuestionFileIntakeTest,
    testing::Values(
        IntakeCase{"a question file as the PC writes it", lines(3, "\r\n") + "\x1a", Verdict::UsedAsItIs, 3, ""},
        IntakeCase{"a list with Unix line ends", lines(5, "\n"), Verdict::Converted, 5, "line ends are now CR LF"},
        IntakeCase{"a spreadsheet's export with quotes",
                   "\"Who built the ark?\",\"Noah\",\"Moses\",\"Abraham\"\n"
                   "\"Which king, the son of David, built the temple?\",\"Solomon\",\"Saul\",\"Jonah\"\n"
                   "\"Who said \"\"Here am I\"\"?\",\"Isaiah\",\"Amos\",\"Hosea\"\n",
                   Verdict::Converted, 3, "quotes stand only where a field needs them"},
        IntakeCase{"a UTF-8 list", "Où naquit Jésus?,Bethléem,Nazareth,Jérusalem\r\n", Verdict::Converted, 1,
                   "UTF-8 characters are now in the PC character set"},
        IntakeCase{"an empty file", "", Verdict::Refused, 0, "the file is empty"},
        IntakeCase{"a binary file", std::string("\x7f" "ELF\x02\x01\x01\0\0\0,\r\n\0\x03\0>", 18), Verdict::Refused,
                   0, "line 1: 2 fields: a line holds the question"},
        IntakeCase{"a list with a line of three fields", lines(2, "\n") + "Who?,Me,You\n", Verdict::Refused, 0,
                   "line 3: 3 fields"},
        IntakeCase{"a question file with an answer too long for its row",
                   "Who?," + kLongAnswer + ",Ben,Cy\r\n" + lines(1, "\r\n"), Verdict::OfferedWithWarnings, 2,
                   "has 80 characters; 73 fit on its row"},
        IntakeCase{"a question file of more questions than the game reads", lines(101, "\r\n"),
                   Verdict::OfferedWithWarnings, 100, "the file holds 101 records; the game reads at most 100"}),
    [](const testing::TestParamInfo<IntakeCase>& info) { return "case" + std::to_string(info.index); });

// One byte above the limit is enough. The text has no comma and would fail as a record too, so the
// exact wording of the one note is what shows that the size was the reason.
TEST(QuestionFileIntake, AFileTooLargeIsRefusedUnread) {
    test::TempFolder folder;
    const QuestionFileIntake intake = takeQuestionFile(std::string(kMaxQuestionFileBytes + 1, 'x'), folder.root());
    EXPECT_EQ(intake.verdict, Verdict::Refused);
    ASSERT_EQ(intake.notes.size(), 1u);
    EXPECT_EQ(intake.notes[0], "the file has 1024 KB; a question file of 100 questions is far smaller");
}

}  // namespace
}  // namespace bc
