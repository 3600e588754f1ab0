// Start-up and player setup, run headless: the prompts on the setup
// picture, the figure choice, cut and empty names and the first board.
#include "scenario_fixture.h"

namespace bc::test {
namespace {

class Setup : public GameScenario {};

TEST_F(Setup, PromptsOnTheSetupPictureThenDrawsTheBoardWithBothFigures) {
    chooseFixtureQuestions();
    plan.snap("name1");
    plan.type("Abcdefghijklm");
    plan.key("Enter");
    plan.snap("figure1");
    for (const char* refused : {"0", "x", "F5", "Enter", "Esc"}) plan.key(refused);
    plan.snap("figureAgain");
    plan.key("5");
    plan.snap("name2");
    plan.key("Enter");
    plan.key("5");
    plan.snap("board");
    const RunResult result = play();
    ASSERT_EQ(result.status, 3);

    Picture setupPicture;
    setupPicture.draw(dataFileBlock("cgachar.pic"), 0, 0);
    EXPECT_EQ(result.snapText("name1")[0], "Type your first name player 1           ");
    EXPECT_EQ(result.snapPicture("name1").differenceInRows(setupPicture, 8, 199), "");
    EXPECT_EQ(result.snapText("figure1")[0], "Type (1-9) for the character you want   ");
    EXPECT_EQ(result.snapText("figureAgain")[0], "Type (1-9) for the character you want   ");
    EXPECT_EQ(result.snapText("name2")[0], "Type your first name player 2           ");
    EXPECT_EQ(result.eventsOf({"bell"}).size(), 5u);

    // Both chose 5; player 2 is drawn last; the cut name and the cut prompt fill row 25.
    const Picture board = result.snapPicture("board");
    const Picture expected = boardWithFigures("p5cga.img", 287, 8, "p5cga.img", 90, 10);
    EXPECT_EQ(board.differenceInRows(expected, 0, 191), "");
    EXPECT_EQ(result.snapText("board")[24], "Abcdefghij press any key to roll the dic");
}

TEST_F(Setup, AnEmptyNameLeavesThePromptsWithTheirOwnLeadingBlank) {
    chooseFixtureQuestions();
    plan.setUpPlayer("Ann", "1");
    plan.setUpPlayer("", "2");
    plan.roll();
    plan.chooseForward();
    plan.answer(false);
    plan.snap("rollPrompt");
    plan.roll();
    plan.snap("boxPrompt");
    plan.chooseForward();
    plan.snap("question");
    const RunResult result = play();
    ASSERT_EQ(result.status, 3);
    // The question screen writes the comma of the empty name at column 3.
    EXPECT_EQ(cellsOf(result.snapText("question")[11])[2], ",");
    EXPECT_EQ(result.snapText("rollPrompt")[24], " press any key to roll the dice         ");
    EXPECT_EQ(result.snapText("boxPrompt")[24], " press 1 or 2 to move your guy          ");
}

TEST_F(Setup, AKeyDuringTheLoadingAndSetupIsNotLostAndF1WaitsForTheBoard) {
    chooseFixtureQuestions();
    plan.key("F1");  // pressed while player 1's name is asked: stays pending
    plan.setUpPlayer("Ann", "1");
    plan.setUpPlayer("Ben", "2");
    plan.snap("help");
    plan.key("Esc");
    plan.snap("board");
    const RunResult result = play();
    ASSERT_EQ(result.status, 3);
    EXPECT_EQ(result.snapText("help"), textScreenFileRows("first.mmf"));
    const Picture expected = boardWithFigures("p2cga.img", 287, 8, "p1cga.img", 90, 10);
    EXPECT_EQ(result.snapPicture("board").differenceInRows(expected, 0, 191), "");
    EXPECT_EQ(result.snapText("board")[24], "Ann press any key to roll the dice      ");
}

}  // namespace
}  // namespace bc::test
