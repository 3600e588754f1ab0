/*
 * Checks rounding of reals on both sides of zero, at ties and at the two ends of the 16-bit range,
 * where the conversion must throw Overflow.
 */
#include "platform/core/reals.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/errors.h"

namespace bc {
namespace {

TEST(Reals, FloorRoundsTowardsMinusInfinity) {
    EXPECT_EQ(floorReal(2.999), 2.0);
    EXPECT_EQ(floorReal(-0.5), -1.0);
    EXPECT_EQ(floorReal(-3.0), -3.0);
    EXPECT_EQ(floorReal(5.0), 5.0);
}

TEST(Reals, RoundToIntTakesTheNearestAndTiesGoToEven) {
    // The limit applies to the rounded value: 32767.4 becomes 32767 and is accepted.
    const std::pair<double, int> cases[] = {{2.5, 2},   {3.5, 4},        {241, 241},     {-2.5, -2},
                                            {-3.5, -4}, {0.4999, 0},     {2.51, 3},      {-0.5, 0},
                                            {32767.4, 32767}, {-32768.4, -32768}, {32766.5, 32766}};
    for (const auto& [x, whole] : cases) EXPECT_EQ(roundToInt(x), whole) << x;
}

TEST(Reals, RoundToIntOutsideSixteenBitsOverflows) {
    // 32767.5 is a tie whose even neighbour, 32768, no longer fits, and -32768.6 rounds to -32769.
    // NaN compares false with any bound, so it needs catching too.
    for (const double x : {32767.5, -32768.6, 1e10, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        try {
            roundToInt(x);
            ADD_FAILURE() << "accepted " << x;
        } catch (const BasicError& error) {
            EXPECT_EQ(error.code(), static_cast<int>(ErrorCode::Overflow)) << x;
        }
    }
}

}  // namespace
}  // namespace bc
