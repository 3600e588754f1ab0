#include <gtest/gtest.h>

#include "host/sdl/window_display.h"

namespace bc {
namespace {

TEST(WindowScale, IsTheLargestThatFitsUpToFourUnlessAsked) {
    EXPECT_EQ(windowScale(0, 1920, 1050), 3);  // 4 x 264 = 1056 is too tall
    EXPECT_EQ(windowScale(0, 2560, 1400), 4);
    EXPECT_EQ(windowScale(0, 1366, 740), 2);
    EXPECT_EQ(windowScale(0, 300, 200), 1);
    EXPECT_EQ(windowScale(3, 300, 200), 3);
}

}  // namespace
}  // namespace bc
