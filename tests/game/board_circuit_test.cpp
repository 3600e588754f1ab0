/*
 * Checks moves on a closed circuit of numbered boxes, forwards and backwards by a dice roll, and
 * the lookups of a box's category and screen position.
 */
#include "game/board_circuit.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

struct WrapCase {
    int box;
    int roll;
    int forward;
    int backward;
};

class WrapRules : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapRules, GiveTheCandidateBoxes) {
    const WrapCase& move = GetParam();
    EXPECT_EQ(forwardBox(move.box, move.roll), move.forward);
    EXPECT_EQ(backwardBox(move.box, move.roll), move.backward);
}

// 17 + 6 = 23 wraps to 1, while 16 + 6 = 22 is still on the board. Backwards, 6 - 6 = 0 becomes 22
// and 1 - 6 = -5 becomes 17.
INSTANTIATE_TEST_SUITE_P(AroundBothEnds, WrapRules,
                         ::testing::Values(WrapCase{22, 1, 1, 21}, WrapCase{17, 6, 1, 11}, WrapCase{16, 6, 22, 10},
                                           WrapCase{1, 1, 2, 22}, WrapCase{6, 6, 12, 22}, WrapCase{7, 6, 13, 1},
                                           WrapCase{1, 6, 7, 17}, WrapCase{21, 1, 22, 20}, WrapCase{2, 1, 3, 1}));

TEST(WrapRules, StayOnTheCircuitAndNeverGiveTheSameBoxTwice) {
    for (int box = 1; box <= kBoxCount; ++box) {
        for (int roll = 1; roll <= 6; ++roll) {
            const int forward = forwardBox(box, roll);
            const int backward = backwardBox(box, roll);
            EXPECT_GE(forward, 1);
            EXPECT_LE(forward, kBoxCount);
            EXPECT_GE(backward, 1);
            EXPECT_LE(backward, kBoxCount);
            // The two boxes could meet only if twice the roll were a multiple of 22, and the
            // smallest such roll is 11.
            EXPECT_NE(forward, backward) << "box " << box << " roll " << roll;
        }
    }
}

TEST(CategoryBoxes, AreTheFourCornersAndNoOtherBox) {
    EXPECT_EQ(categoryOfBox(6), 1);
    EXPECT_EQ(categoryOfBox(12), 2);
    EXPECT_EQ(categoryOfBox(18), 3);
    EXPECT_EQ(categoryOfBox(1), 4);
    // Zero means no category, so counting the other results shows that no fifth box has one.
    int categoryBoxes = 0;
    for (int box = 1; box <= kBoxCount; ++box)
        if (categoryOfBox(box)) ++categoryBoxes;
    EXPECT_EQ(categoryBoxes, 4);
}

TEST(BoxPositions, PutTheStartBoxesWhereTheFiguresFirstStand) {
    EXPECT_EQ(positionOfBox(1).x, 90);
    EXPECT_EQ(positionOfBox(1).y, 10);
    EXPECT_EQ(positionOfBox(6).x, 287);
    EXPECT_EQ(positionOfBox(6).y, 8);
    EXPECT_EQ(positionOfBox(22).x, 79);
    EXPECT_EQ(positionOfBox(22).y, 38);
}

}  // namespace
}  // namespace bc
