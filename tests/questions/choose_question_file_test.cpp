/*
 * The start-up questions are run against a virtual host, with the answers typed before
 * chooseQuestionFile is called. Keys go from the host to the keyboard and through the line entry,
 * which echoes on the screen. The tests then look at the returned path and count, at the text left
 * on the screen, and in places at whether all the typed keys were used up.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/virtual_host.h"
#include "platform/keyboard/keyboard.h"
#include "platform/keyboard/line_entry.h"
#include "platform/screen/screen.h"
#include "questions/question_file.h"

namespace bc {
namespace {

// The start-up prompts on a text screen, with the keys typed in advance.
class ChooseQuestionFileTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the keyboard exists by the time the host is
    // given its address.
    ChooseQuestionFileTest() { host.attachKeys(&keyboard); }

    // Types each line and Enter.
    void typeLines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            // Each character is sent as its one-byte code together with its name; Enter is
            // character code 13.
            for (char c : line) host.pressKey(KeyPress{KeyPress::Kind::Character, static_cast<std::uint8_t>(c)}, std::string(1, c));
            host.pressKey(KeyPress{KeyPress::Kind::Character, 13}, "Enter");
        }
    }

    std::string row(int number) const {
        std::string text;
        for (int column = 1; column <= screen.width(); ++column) text.push_back(static_cast<char>(screen.cell(number, column).character));
        // For a blank row find_last_not_of returns npos, and adding 1 wraps it to 0, so the whole
        // text is erased and the row reads as empty.
        return text.erase(text.find_last_not_of(' ') + 1);
    }

    std::vector<std::string> rows(int count) const {
        std::vector<std::string> shown;
        for (int number = 1; number <= count; ++number) shown.push_back(row(number));
        return shown;
    }

    // Members are built in the order they are declared: the screen and keyboard need the host, and
    // the line entry needs both of them.
    VirtualHost host;
    Screen screen{host, [] {}};
    Keyboard keyboard{host};
    LineEntry lineEntry{screen, keyboard, [] {}};
};

TEST_F(ChooseQuestionFileTest, AnEmptyEntryChoosesTheShippedFileWithoutAskingForACount) {
    typeLines({""});
    const QuestionFileChoice choice = chooseQuestionFile(lineEntry);
    EXPECT_EQ(choice.path, "c:\\trivia\\Bible.tqz");
    EXPECT_EQ(choice.count, 100.0f);
    EXPECT_EQ(rows(3), (std::vector<std::string>{"What question file do you want (Enter) Bible.tqz?", "", ""}));
    // Together with the empty second row this shows that one Enter was enough and that no count
    // was asked for.
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(ChooseQuestionFileTest, ATypedFileAsksForItsCount) {
    struct CountCase {
        const char* typed;
        float count;
    };
    // The rounds share one screen and write further down, so rows 1 and 2 still show the first
    // round, with 12, after the loop. An empty count is taken as 0, and a fraction such as 2.5 is
    // kept.
    for (const CountCase& c : std::vector<CountCase>{{"12", 12}, {"", 0}, {"2.5", 2.5f}, {"100", 100}, {"0", 0}}) {
        typeLines({"  my.tqz  ", c.typed});
        const QuestionFileChoice choice = chooseQuestionFile(lineEntry);
        EXPECT_EQ(choice.path, "my.tqz") << c.typed;
        EXPECT_EQ(choice.count, c.count) << c.typed;
    }
    // The blanks around the name are dropped from the path but stay in the echo: the prompt ends
    // in one blank and two were typed. row() cuts the blanks after the name.
    EXPECT_EQ(row(1), "What question file do you want (Enter) Bible.tqz?   my.tqz");  // echoed as typed
    EXPECT_EQ(row(2), "How many questions are there? 12");
}

// The 50-character prompt and a 30-character path fill row 1 exactly: the
// count prompt comes on row 2.
TEST_F(ChooseQuestionFileTest, APathThatFillsTheRowIsFollowedByTheCountPromptOnTheNextRow) {
    // 13 characters of folder, 13 of q and 4 of extension make 30, which with the prompt's 50 fill
    // the 80 columns.
    const std::string path = "c:\\questions\\" + std::string(13, 'q') + ".tqz";
    ASSERT_EQ(path.size(), 30u);
    typeLines({path, "4"});
    chooseQuestionFile(lineEntry);
    EXPECT_EQ(rows(3), (std::vector<std::string>{"What question file do you want (Enter) Bible.tqz? " + path,
                                                 "How many questions are there? 4", ""}));
}

// More than the bank holds, or fewer than none, is asked for again like a
// line that is no number; &H10000 is the number 65536, no overflow.
TEST_F(ChooseQuestionFileTest, CountsOutsideTheBankAreAskedForAgain) {
    // The file name is followed by four refused counts and one accepted. 100.5 is refused although
    // 100 is allowed, so the limit applies to the value before any rounding.
    typeLines({"q.tqz", "150", "-1", "100.5", "&H10000", "7"});
    const QuestionFileChoice choice = chooseQuestionFile(lineEntry);
    EXPECT_EQ(choice.count, 7.0f);
    int redo = 0, prompts = 0, overflows = 0;
    for (const std::string& shown : rows(25)) {
        // A comparison adds 1 when true. Four refusals give four "Redo from start" rows and, with
        // the final answer, five prompts.
        redo += shown == "Redo from start";
        // rfind with position 0 can match only at the start of the row, so this tests for a prefix
        // and ignores the answer echoed behind it.
        prompts += shown.rfind("How many questions are there? ", 0) == 0;
        overflows += shown == "Overflow";
    }
    EXPECT_EQ(redo, 4);
    EXPECT_EQ(prompts, 5);
    EXPECT_EQ(overflows, 0);
    EXPECT_TRUE(host.scriptDone());
}

}  // namespace
}  // namespace bc
