// The roll and the move, run headless: the die face and both candidate
// markers, and moves that wrap around both ends of the circuit.
#include "scenario_fixture.h"

#include "game/board_circuit.h"

namespace bc::test {
namespace {

// Plans one game in which player 1 wraps backward and then forward round the circuit, and compares
// the snapshots with pictures built from the data folder. The plan knows the rolls and boxes in
// advance, so the test picks its moves before play() runs the finished script. Pictures, prompts
// and events are then checked from that single result.
class Turn : public GameScenario {};

// Takes the picture by value, so the caller's board stays free of die and markers.
Picture withCandidates(Picture picture, int roll, int forward, int backward) {
    picture.draw(dataFileBlock("dice" + std::to_string(roll) + ".img"), kDieFaceX, kDieFaceY);
    picture.draw(dataFileBlock("1.img"), positionOfBox(forward).x, positionOfBox(forward).y);
    picture.draw(dataFileBlock("2.img"), positionOfBox(backward).x, positionOfBox(backward).y);
    return picture;
}

TEST_F(Turn, MarksBothCandidatesAndMovesAroundBothEndsOfTheCircuit) {
    startGame();
    plan.snap("rollPrompt");
    const int firstRoll = plan.roll();
    const int forward = plan.forwardCandidate();
    const int backward = plan.backwardCandidate();
    plan.snap("candidates");
    // With 22 boxes, a roll of 3 leads to 1 - 3 + 22 = 20.
    plan.chooseBackward();  // from box 1 every backward move wraps to 23 - roll
    plan.snapNow("movedBack");
    plan.answer(true);
    int wrapFrom = 0;
    int wrapRoll = 0;
    // Zero is no box number here, so it marks that no wrap was found; the limit of 40 turns ends a
    // plan that never gets one.
    for (int turn = 0; turn < 40 && wrapFrom == 0; ++turn) {
        const int from = plan.box(1);
        const int roll = plan.roll();
        if (from + roll >= 23) {
            wrapFrom = from;
            wrapRoll = roll;
            plan.chooseForward();
            plan.snapNow("movedForward");
        } else {
            plan.chooseToward(22);
        }
        plan.answer(true);
    }
    ASSERT_NE(wrapFrom, 0) << "the plan found no forward wrap";
    ASSERT_EQ(plan.current(), 1);
    ASSERT_LT(plan.wonCount(1), 4);
    const RunResult result = play();
    ASSERT_EQ(result.status, 3);
    EXPECT_EQ(result.eventsOf({"roll", "question", "answer"}), plan.expectedEvents());

    // Rows 0 to 191 leave out text row 25, whose prompt is compared as text.
    const Picture start = boardWithFigures(figureFile("7"), 287, 8, figureFile("3"), 90, 10);
    EXPECT_EQ(result.snapPicture("rollPrompt").differenceInRows(start, 0, 191), "");
    EXPECT_EQ(result.snapText("rollPrompt")[24], "Ann press any key to roll the dice      ");
    EXPECT_EQ(backward, 23 - firstRoll);
    EXPECT_EQ(result.snapPicture("candidates").differenceInRows(withCandidates(start, firstRoll, forward, backward), 0, 191), "");
    EXPECT_EQ(result.snapText("candidates")[24], "Ann press 1 or 2 to goto that box       ");

    // The redraw takes the die, the markers and the prompt away again.
    const BoxPosition back = positionOfBox(backward);
    EXPECT_EQ(result.snapPicture("movedBack").differenceInRows(boardWithFigures(figureFile("3"), back.x, back.y, figureFile("7"), 287, 8), 0, 199), "");
    // From box 20 a roll of 4 gives 24 - 22 = 2.
    const BoxPosition ahead = positionOfBox(wrapFrom + wrapRoll - 22);
    EXPECT_EQ(result.snapPicture("movedForward").differenceInRows(boardWithFigures(figureFile("3"), ahead.x, ahead.y, figureFile("7"), 287, 8), 0, 199), "");
}

}  // namespace
}  // namespace bc::test
