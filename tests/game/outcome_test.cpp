// The two endings of a question: what they do to the game state and what
// they leave on the board.
#include <gtest/gtest.h>

#include "game/question_screen.h"
#include "game_fixture.h"

namespace bc {
namespace {

using test::figureValue;
using test::GameFixture;
using test::kBoardValue;

int countLines(const std::string& text, const std::string& event) {
    int count = 0;
    std::size_t at = 0;
    while ((at = text.find(" " + event, at)) != std::string::npos) {
        ++count;
        ++at;
    }
    return count;
}

class Outcome : public ::testing::Test {
protected:
    void SetUp() override { game.setUpState(1, 2); }
    GameState& state() { return *game.state; }
    Screen& screen() { return game.machine->screen; }
    // Player 1 has just moved from box 1 to box 6 and made category 1 pending.
    void landPlayer1OnBox6() {
        state().player(1).box = 6;
        state().moverPos = positionOfBox(6);
        state().player(2).box = 10;
        state().otherPlayerPos = positionOfBox(10);
        state().pendingCategory[1] = 1;
        state().player(1).boxUsed[1] = 1;
    }
    GameFixture game;
};

TEST_F(Outcome, RightAnswerWinsThePendingCategoryAndKeepsTheTurn) {
    landPlayer1OnBox6();
    EXPECT_EQ(rightAnswerOutcome(*game.machine, state()), AnswerEnd::NextTurn);
    EXPECT_EQ(state().player(1).categoryWon[1], 1);
    EXPECT_EQ(state().player(1).categoryWon.countSet(), 1);
    EXPECT_EQ(state().pendingCategory.countSet(), 0);
    EXPECT_EQ(state().player(1).boxUsed[1], 1);
    EXPECT_EQ(state().currentPlayer, 1);
    EXPECT_EQ(state().otherPlayerPos, positionOfBox(10));
    // The fanfare: 20 notes, each a tone and its closing gap.
    EXPECT_EQ(countLines(game.trace(), "tone"), 40);
    EXPECT_EQ(screen().mode(), ScreenMode::Graphics);
    EXPECT_EQ(screen().pixel(287, 8), figureValue(1));
    EXPECT_EQ(screen().pixel(287, 9), kBoardValue);
    EXPECT_EQ(screen().pixel(275, 85), figureValue(2));
    EXPECT_EQ(screen().pixel(90, 10), kBoardValue);
}

TEST_F(Outcome, RightAnswerWithoutAPendingCategoryWinsNothing) {
    state().player(1).box = 12;
    state().moverPos = positionOfBox(12);
    state().player(1).boxUsed[2] = 1;
    EXPECT_EQ(rightAnswerOutcome(*game.machine, state()), AnswerEnd::NextTurn);
    EXPECT_EQ(state().player(1).categoryWon.countSet(), 0);
    EXPECT_EQ(state().currentPlayer, 1);
}

TEST_F(Outcome, FourthCategoryLeadsToTheFinalQuestionWithItsFlagStillPending) {
    landPlayer1OnBox6();
    state().player(1).categoryWon[2] = 1;
    state().player(1).categoryWon[3] = 1;
    state().player(1).categoryWon[4] = 1;
    EXPECT_EQ(rightAnswerOutcome(*game.machine, state()), AnswerEnd::FinalQuestion);
    EXPECT_EQ(state().player(1).categoryWon.countSet(), 4);
    EXPECT_EQ(state().pendingCategory[1], 1);
}

TEST_F(Outcome, WrongAnswerPassesTheTurnAndFreesTheBoxItsCategoryCameFrom) {
    landPlayer1OnBox6();
    state().player(1).categoryWon[4] = 1;
    wrongAnswerOutcome(*game.machine, state());
    EXPECT_EQ(state().currentPlayer, 2);
    EXPECT_EQ(state().otherPlayerPos, positionOfBox(6));
    EXPECT_EQ(state().pendingCategory.countSet(), 0);
    EXPECT_EQ(state().player(1).boxUsed[1], 0);
    EXPECT_EQ(state().player(1).categoryWon[4], 1);
    EXPECT_EQ(state().player(1).categoryWon.countSet(), 1);
    // The new mover stands where the other player was; the former mover on its box.
    EXPECT_EQ(screen().pixel(275, 84), figureValue(2));
    EXPECT_EQ(screen().pixel(275, 85), figureValue(2));
    EXPECT_EQ(screen().pixel(287, 8), figureValue(1));
    EXPECT_EQ(countLines(game.trace(), "tone"), 0);
}

TEST_F(Outcome, WrongAnswerWithoutAPendingCategoryLeavesAUsedBoxUsed) {
    state().player(1).box = 12;
    state().moverPos = positionOfBox(12);
    state().player(1).boxUsed[2] = 1;
    wrongAnswerOutcome(*game.machine, state());
    EXPECT_EQ(state().player(1).boxUsed[2], 1);
    EXPECT_EQ(state().currentPlayer, 2);
    EXPECT_EQ(state().otherPlayerPos, positionOfBox(12));
}

TEST_F(Outcome, WrongAnswerWithoutAMoveRedrawsTheFormerMoverOnItsOwnBox) {
    // A missed final question entered from the top of a turn: no move was made.
    state().currentPlayer = 2;
    state().player(2).box = 14;
    state().moverPos = positionOfBox(3);  // from an older turn
    state().otherPlayerPos = positionOfBox(1);
    wrongAnswerOutcome(*game.machine, state());
    EXPECT_EQ(state().currentPlayer, 1);
    EXPECT_EQ(state().otherPlayerPos, positionOfBox(14));
    EXPECT_EQ(screen().pixel(201, 141), figureValue(2));
    EXPECT_EQ(screen().pixel(163, 7), kBoardValue);
}

TEST_F(Outcome, BoardRedrawPutsTheMoverOnTopWhereTheFiguresOverlap) {
    state().otherPlayerPos = positionOfBox(6);
    state().player(1).box = 6;
    redrawBoard(*game.machine, state(), positionOfBox(6));
    EXPECT_EQ(screen().pixel(287, 8), figureValue(1));  // the mover, one row high
    EXPECT_EQ(screen().pixel(287, 9), figureValue(2));  // the other player shows below it
}

}  // namespace
}  // namespace bc
