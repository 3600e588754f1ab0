/*
 * Drives markLanding, which turns the box the mover stands on into a pending category. A test
 * names the current player, places that player on a box, calls markLanding once and reads the
 * flags back. Two sets of flags matter together: the pending ones shared by the game and the used
 * ones kept for each player.
 */
#include <gtest/gtest.h>

#include "game/turn_loop.h"

namespace bc {
namespace {

struct LandingCase {
    int mover;
    int box;
    int pendingCategory;  // 0: none
};

class FirstLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(FirstLanding, MakesTheBoxCategoryPendingOnlyOnACategoryBox) {
    const LandingCase& landing = GetParam();
    GameState state;
    state.currentPlayer = static_cast<float>(landing.mover);
    state.mover().box = static_cast<float>(landing.box);
    markLanding(state);
    for (int category = 1; category <= kCategoryCount; ++category) {
        // With {2, 18, 3} only category 3 expects 1. With a pendingCategory of 0 nothing matches,
        // since the loop starts at 1, so every flag must stay 0.
        const float expected = category == landing.pendingCategory ? 1 : 0;
        EXPECT_EQ(state.pendingCategory[category], expected) << "category " << category;
        EXPECT_EQ(state.mover().boxUsed[category], expected) << "category " << category;
        EXPECT_EQ(state.otherPlayer().boxUsed[category], 0);
    }
}

// Player 1 starts on box 1 and player 2 on box 6: landing there still counts.
INSTANTIATE_TEST_SUITE_P(Boxes, FirstLanding,
                         ::testing::Values(LandingCase{1, 1, 4}, LandingCase{2, 6, 1}, LandingCase{1, 12, 2},
                                           LandingCase{2, 18, 3}, LandingCase{1, 6, 1}, LandingCase{1, 7, 0},
                                           LandingCase{2, 22, 0}));

TEST(SecondLanding, OnAUsedBoxMakesNothingPending) {
    GameState state;
    state.currentPlayer = 2;
    state.mover().box = 12;
    // Box 12 belongs to category 2, so this flag marks the box as already used by the mover.
    state.mover().boxUsed[2] = 1;
    markLanding(state);
    for (int category = 1; category <= kCategoryCount; ++category) EXPECT_EQ(state.pendingCategory[category], 0);
}

TEST(SecondLanding, ByTheOtherPlayerStillCounts) {
    GameState state;
    state.currentPlayer = 1;
    state.otherPlayer().boxUsed[3] = 1;
    state.mover().box = 18;
    markLanding(state);
    EXPECT_EQ(state.pendingCategory[3], 1);
    EXPECT_EQ(state.mover().boxUsed[3], 1);
}

}  // namespace
}  // namespace bc
