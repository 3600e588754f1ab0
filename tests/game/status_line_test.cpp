// Row 25 of the graphics screen: the prompts after the mover's name.
#include <gtest/gtest.h>

#include "game/turn_loop.h"
#include "hosts/headless/screen_snapshot.h"
#include "game_fixture.h"

namespace bc {
namespace {

class StatusLine : public ::testing::Test {
protected:
    // Row 24 is filled before any prompt is written, so that a scroll would show: it would carry
    // the text away from row 24.
    void SetUp() override {
        screen().enterGraphicsScreen();
        screen().locateCursor(24, 1);
        screen().printText("row 24", false);
    }
    Screen& screen() { return game.machine->screen; }
    // Screen rows count from 1 and the snapshot's lines from 0, so row(25) reads textLines[24].
    std::string row(int number) { return takeSnapshot(screen()).textLines[number - 1]; }
    test::GameFixture game;
};

// The prompt is 31 characters with its leading blank. After a name of 10 that makes 41, so the
// last letter is dropped.
TEST_F(StatusLine, CutsARollPromptThatDoesNotFitAtColumn40WithoutScrolling) {
    writeStatusPrompt(screen(), "Abcdefghij", kRollPrompt);
    EXPECT_EQ(row(25), "Abcdefghij press any key to roll the dic");
    EXPECT_EQ(row(24).substr(0, 6), "row 24");
}

// 9 + 31 = 40: the last letter lands in column 40, and even a full row must not scroll the screen.
TEST_F(StatusLine, FitsANineCharacterNameExactly) {
    writeStatusPrompt(screen(), "Abcdefghi", kRollPrompt);
    EXPECT_EQ(row(25), "Abcdefghi press any key to roll the dice");
    EXPECT_EQ(row(24).substr(0, 6), "row 24");
}

// The prompt's 30 characters are followed by 10 blanks up to column 40.
TEST_F(StatusLine, StartsWithThePromptsOwnBlankAfterAnEmptyName) {
    writeStatusPrompt(screen(), "", kBoxPrompts[1]);
    EXPECT_EQ(row(25), " press 1 or 2 to move your guy          ");
}

TEST_F(StatusLine, ClearingBlanksEveryColumnAndLeavesTheRowsAbove) {
    writeStatusPrompt(screen(), "Abcdefghij", kRollPrompt);
    clearStatusLine(screen());
    EXPECT_EQ(row(25), std::string(40, ' '));
    EXPECT_EQ(row(24).substr(0, 6), "row 24");
    // A later prompt starts again at column 1 of row 25.
    writeStatusPrompt(screen(), "Ann", kBoxPrompts[0]);
    EXPECT_EQ(row(25).substr(0, 33), "Ann press 1 or 2 to goto that box");
    EXPECT_EQ(row(24).substr(0, 6), "row 24");
}

}  // namespace
}  // namespace bc
