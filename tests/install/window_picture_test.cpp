// The screens of the store's screenshots as the window shows them: the
// border all round, and either screen width at the same 4:3 shape.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "hosts/picture/picture_layout.h"
#include "tools/screenshots/window_picture.h"

namespace bc {
namespace {

constexpr std::uint32_t kBorder = 0x0000AA;
constexpr std::uint32_t kLeft = 0x55FFFF;
constexpr std::uint32_t kRight = 0xFF55FF;

// A frame whose left half is one colour and its right half another.
Frame halves(int width, int height) {
    Frame frame{width, height, {}, kBorder};
    frame.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) frame.pixels[static_cast<std::size_t>(y) * width + x] = x < width / 2 ? kLeft : kRight;
    }
    return frame;
}

std::uint32_t at(const Frame& frame, int x, int y) { return frame.pixels[static_cast<std::size_t>(y) * frame.width + x]; }

struct Shot {
    int frameWidth;
    int width;
    int height;
};

class WindowPicture : public testing::TestWithParam<Shot> {};

TEST_P(WindowPicture, ShowsTheScreenAtFourToThreeInsideItsBorder) {
    const Shot shot = GetParam();
    const Frame window = windowPicture(halves(shot.frameWidth, 200), shot.width, shot.height);
    ASSERT_EQ(window.width, shot.width);
    ASSERT_EQ(window.height, shot.height);
    ASSERT_EQ(window.pixels.size(), static_cast<std::size_t>(shot.width) * shot.height);
    const PixelRect picture = layoutPicture(shot.frameWidth, 200, shot.width, shot.height).picture;
    // The picture is 4:3 whatever the screen's width, so that 640x200 text is not squashed.
    EXPECT_NEAR(picture.width * 3.0 / picture.height, 4.0, 0.01);
    EXPECT_GT(picture.x, 0);
    EXPECT_GT(picture.y, 0);

    const int right = picture.x + picture.width - 1;
    const int bottom = picture.y + picture.height - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {picture.x - 1, picture.y}, {right + 1, bottom}, {picture.x, picture.y - 1},
                               {right, bottom + 1}, {shot.width - 1, shot.height - 1}}) {
        EXPECT_EQ(at(window, x, y), kBorder) << "at " << x << "," << y;
    }
    EXPECT_EQ(at(window, picture.x, picture.y), kLeft);
    EXPECT_EQ(at(window, picture.x, bottom), kLeft);
    EXPECT_EQ(at(window, right, picture.y), kRight);
    EXPECT_EQ(at(window, right, bottom), kRight);
    // The two halves meet in the middle of the picture.
    const int middle = picture.x + picture.width / 2;
    EXPECT_EQ(at(window, middle - 2, picture.y + picture.height / 2), kLeft);
    EXPECT_EQ(at(window, middle + 2, picture.y + picture.height / 2), kRight);
}

INSTANTIATE_TEST_SUITE_P(Shots, WindowPicture,
                         testing::Values(Shot{320, 1280, 960}, Shot{640, 1280, 960}, Shot{320, 704, 528},
                                         Shot{640, 1600, 900}),
                         [](const testing::TestParamInfo<Shot>& info) {
                             const Shot& shot = info.param;
                             return std::to_string(shot.frameWidth) + "x200In" + std::to_string(shot.width) + "x" +
                                    std::to_string(shot.height);
                         });

}  // namespace
}  // namespace bc
