/*
 * Frame and output sizes go through layoutPicture, which returns the picture's rectangle in the
 * output and whole-number scales for each axis. A table pins exact results for chosen windows, and
 * a sweep over many sizes checks the rules behind them: shape, centring, visible borders and the
 * smallest sufficient scales.
 */
#include "hosts/picture/picture_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace bc {
namespace {

struct LayoutCase {
    const char* what;
    int frameWidth, frameHeight, outputWidth, outputHeight;
    PixelRect picture;
    int scaleX, scaleY;
};

class PictureLayoutCases : public testing::TestWithParam<LayoutCase> {};

TEST_P(PictureLayoutCases, PlacesThePictureAndItsPreScale) {
    const LayoutCase& c = GetParam();
    const PictureLayout layout = layoutPicture(c.frameWidth, c.frameHeight, c.outputWidth, c.outputHeight);
    EXPECT_EQ(layout.picture, c.picture) << c.what;
    EXPECT_EQ(layout.scaleX, c.scaleX) << c.what;
    EXPECT_EQ(layout.scaleY, c.scaleY) << c.what;
}

// In the wide case 10/11 of the height 1080 is 981 in whole pixels, the width is 981 * 4 / 3 =
// 1308, and the left edge is (1920 - 1308) / 2 = 306. The tall case starts from the width: 800
// gives 727, and 727 * 3 / 4 gives 545. Even in a window of one pixel the picture keeps a size of
// 1 by 1 and scales of 1.
const LayoutCase kLayoutCases[] = {
    {"graphics at window scale 1", 320, 200, 352, 264, {16, 12, 320, 240}, 1, 2},
    {"80 columns at window scale 1", 640, 200, 352, 264, {16, 12, 320, 240}, 1, 2},
    {"graphics at window scale 4", 320, 200, 1408, 1056, {64, 48, 1280, 960}, 4, 5},
    {"80 columns at window scale 4", 640, 200, 1408, 1056, {64, 48, 1280, 960}, 2, 5},
    {"wide: bars left and right", 320, 200, 1920, 1080, {306, 49, 1308, 981}, 5, 5},
    {"tall: bars above and below", 640, 200, 800, 1200, {36, 327, 727, 545}, 2, 3},
    {"a window of one pixel", 320, 200, 1, 1, {0, 0, 1, 1}, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Windows, PictureLayoutCases, testing::ValuesIn(kLayoutCases));

TEST(PictureLayout, IsAlways4By3CentredAndPreScaledJustEnough) {
    // The sweep starts at 352 by 264 because the border check needs room: in the one-pixel window
    // above, the borders are 0.
    for (int outputWidth = 352; outputWidth <= 3000; outputWidth += 97) {
        for (int outputHeight = 264; outputHeight <= 2000; outputHeight += 89) {
            for (const int frameWidth : {320, 640}) {
                const PictureLayout layout = layoutPicture(frameWidth, 200, outputWidth, outputHeight);
                const PixelRect& p = layout.picture;
                SCOPED_TRACE(testing::Message() << outputWidth << "x" << outputHeight << " frame " << frameWidth);
                // Whole pixels cannot always hold 4:3 exactly, hence the tolerance: 727 by 545
                // gives 2181 against 2180. The centring checks allow 1 for an odd pixel left over,
                // as in 2 * 36 + 727 = 799 of 800.
                EXPECT_LE(std::abs(p.width * 3 - p.height * 4), 2);
                EXPECT_LE(std::abs(2 * p.x + p.width - outputWidth), 1);
                EXPECT_LE(std::abs(2 * p.y + p.height - outputHeight), 1);
                // A border shows on every side the picture is narrowest to.
                EXPECT_TRUE(p.x > 0 && p.y > 0);
                // Each pair of bounds pins a scale to the smallest whole factor that covers the
                // picture. For a picture 1308 wide and a frame of 320, 5 gives 1600, which covers
                // it, while 4 gives 1280, which does not.
                EXPECT_GE(frameWidth * layout.scaleX, p.width);
                EXPECT_LT(frameWidth * (layout.scaleX - 1), p.width);
                EXPECT_GE(200 * layout.scaleY, p.height);
                EXPECT_LT(200 * (layout.scaleY - 1), p.height);
            }
        }
    }
}

}  // namespace
}  // namespace bc
