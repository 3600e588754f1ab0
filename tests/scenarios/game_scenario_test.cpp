// A whole game, steered by its random numbers: categories won and missed,
// hearts on the question screens, the turn passing, the final question
// missed and then won, the win screen and the exit menu.
#include "scenario_fixture.h"

#include <array>
#include <vector>

namespace bc::test {
namespace {

constexpr std::array<int, 4> kCategoryBoxes{6, 12, 18, 1};
constexpr std::array<int, 4> kHeartColumns{51, 53, 52, 50};
const std::string kHeart = "\u2665";

struct QuestionSnap {
    std::string name;
    std::string mover;
    std::array<bool, 4> hearts;  // the categories the mover has won before answering
};

class WholeGame : public GameScenario {
protected:
    // One move of the current player toward the target box; the question
    // screen is snapped.  Returns the box landed on.
    int moveToward(int target) {
        plan.roll();
        plan.chooseToward(target);
        snapQuestion();
        return plan.box(plan.current());
    }
    void snapQuestion() {
        QuestionSnap snap{"q" + std::to_string(snaps.size()), plan.current() == 1 ? "Ann" : "Ben", {}};
        for (int category = 1; category <= 4; ++category) snap.hearts[category - 1] = plan.hasWon(plan.current(), category);
        plan.snap(snap.name);
        snaps.push_back(snap);
    }
    // The current player moves toward the target until it lands there,
    // answering right on the way; the answer on arrival is left to the caller.
    void arriveAt(int target) {
        for (int turn = 0; turn < 60; ++turn) {
            if (moveToward(target) == target) return;
            plan.answer(true);
            ASSERT_LT(plan.wonCount(plan.current()), 4) << "the plan won the game on the way";
        }
        FAIL() << "the plan never reached box " << target;
    }
    int nearestUnwonBox() const {
        int best = 0;
        for (int category = 1; category <= 4; ++category) {
            const int box = kCategoryBoxes[category - 1];
            if (plan.hasWon(plan.current(), category)) continue;
            if (best == 0 || GamePlanner::distance(plan.box(plan.current()), box) <
                                 GamePlanner::distance(plan.box(plan.current()), best))
                best = box;
        }
        return best;
    }

    std::vector<QuestionSnap> snaps;
};

TEST_F(WholeGame, IsWonAfterFourCategoriesAndAFinalQuestionMissedOnce) {
    startGame();
    // Ann lands on box 1, where she started, and misses: category 4 is dropped.
    plan.roll();
    plan.chooseForward();
    snapQuestion();
    plan.answer(true);
    ASSERT_NO_FATAL_FAILURE(arriveAt(1));
    ASSERT_EQ(plan.pending(), 4);
    plan.answer(false);
    // Ben lands on box 6, where he started, wins category 1 and moves again.
    plan.roll();
    plan.chooseForward();
    snapQuestion();
    plan.answer(true);
    ASSERT_NO_FATAL_FAILURE(arriveAt(6));
    ASSERT_EQ(plan.pending(), 1);
    plan.answer(true);
    ASSERT_EQ(plan.current(), 2);
    moveToward(6);
    plan.answer(false);
    // Ann's box 1 offers category 4 again; then she collects the others.
    ASSERT_EQ(plan.current(), 1);
    ASSERT_NO_FATAL_FAILURE(arriveAt(1));
    ASSERT_EQ(plan.pending(), 4);
    plan.answer(true);
    // Back on box 1 once more: its category is won already, nothing is pending.
    ASSERT_NO_FATAL_FAILURE(arriveAt(1));
    ASSERT_EQ(plan.pending(), std::nullopt);
    plan.answer(true);
    for (int turn = 0; turn < 200 && plan.wonCount(1) < 4; ++turn) {
        moveToward(nearestUnwonBox());
        plan.answer(true);
    }
    ASSERT_EQ(plan.wonCount(1), 4);
    // The fourth category leads straight to the final question: missed.
    plan.snap("finalIntro");
    plan.key("Space");
    plan.snap("finalQuestion");
    plan.answer(false);
    ASSERT_EQ(plan.current(), 2);
    plan.snap("afterMiss");
    const BoxPosition ann = positionOfBox(plan.box(1));
    const BoxPosition ben = positionOfBox(plan.box(2));
    moveToward(12);
    plan.answer(false);
    // Ann's next turn: the roll key and the roll sound, and a final question without a move.
    plan.startFinalQuestion();
    plan.snap("secondIntro");
    plan.key("Enter");
    plan.answer(true);
    plan.snap("win");
    plan.key("Space");
    plan.snap("exitMenu");
    plan.key("x");

    const RunResult result = play();
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.events.back(), "exit 0");
    EXPECT_EQ(result.eventsOf({"roll", "question", "answer"}), plan.expectedEvents());

    for (const QuestionSnap& snap : snaps) {
        const std::vector<std::string> rows = result.snapText(snap.name);
        const std::vector<std::string> row8 = cellsOf(rows[7]);
        for (int category = 1; category <= 4; ++category) {
            EXPECT_EQ(row8[kHeartColumns[category - 1] - 1] == kHeart, snap.hearts[category - 1])
                << snap.name << " category " << category;
        }
        EXPECT_EQ(textAt(rows, 12, 3, 4), snap.mover + ",") << snap.name;
        EXPECT_EQ(result.snapAttributes(snap.name)[11].substr(4, 2), "79");
    }

    EXPECT_EQ(textAt(result.snapText("finalIntro"), 12, 61, 3), "Ann");
    const std::vector<std::string> finalRows = result.snapText("finalQuestion");
    for (int column = 50; column <= 53; ++column) EXPECT_EQ(cellsOf(finalRows[7])[column - 1], kHeart);
    EXPECT_EQ(result.snapAttributes("finalQuestion")[7].substr(2 * 49, 8), "7D7D7D7D");
    EXPECT_EQ(textAt(finalRows, 14, 3, 9), "Question ");
    EXPECT_NE(textAt(finalRows, 12, 3, 4), "Ann,");  // no name line on the final question
    // After the miss the board shows Ann on her own box, and Ben to move.
    EXPECT_EQ(result.snapPicture("afterMiss").differenceInRows(boardWithFigures(figureFile("3"), ann.x, ann.y, figureFile("7"), ben.x, ben.y), 0, 191), "");
    EXPECT_EQ(result.snapText("afterMiss")[24], "Ben press any key to roll the dice      ");
    EXPECT_EQ(textAt(result.snapText("secondIntro"), 12, 61, 3), "Ann");
    EXPECT_EQ(textAt(result.snapText("win"), 15, 40, 3), "Ann");
    EXPECT_EQ(result.snapText("exitMenu"), textScreenFileRows("first.mmf"));

    // The final question came straight after the fourth category and, later,
    // after the roll key without a roll.
    const std::vector<std::string> events = result.eventsOf({"roll", "question", "answer", "key"});
    int finals = 0;
    for (std::size_t at = 1; at < events.size(); ++at) {
        if (events[at].rfind("question", 0) != 0) continue;
        std::size_t before = at - 1;
        while (events[before].rfind("key", 0) == 0) --before;
        if (events[before] == "answer right" || events[before] == "answer wrong") ++finals;
    }
    EXPECT_EQ(finals, 2);
    // Each right answer plays the fanfare: 20 notes and their gaps.
    int tonesAfterLastRight = 0;
    const int lastRight = static_cast<int>(result.events.size()) - 1;
    for (int at = lastRight; at >= 0 && result.events[static_cast<std::size_t>(at)] != "answer right"; --at)
        if (result.events[static_cast<std::size_t>(at)].rfind("tone", 0) == 0) ++tonesAfterLastRight;
    EXPECT_EQ(tonesAfterLastRight, 40);
}

}  // namespace
}  // namespace bc::test
