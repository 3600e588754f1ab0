#include <gtest/gtest.h>

#include "hosts/sdl/window_display.h"

namespace bc {
namespace {

TEST(WindowScale, IsTheLargestThatFitsUpToFourOrTheOneAskedForClampedToFitButNeverBelowTwo) {
    const struct {
        int requested, width, height, scale;
    } cases[] = {
        {0, 1920, 1050, 3},  // 4 x 264 = 1056 is too tall
        {0, 2560, 1400, 4},
        {0, 3840, 2100, 4},  // larger only when asked for
        {0, 1366, 740, 2},
        {0, 300, 200, 2},    // smaller than the smallest: still 2
        {3, 1920, 1050, 3},
        {6, 3840, 2100, 6},
        {8, 1920, 1050, 3},  // too large: the largest that fits
        {3, 300, 200, 2},
        {1, 1920, 1050, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowScale(c.requested, c.width, c.height), c.scale)
            << c.requested << " on " << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace bc
