/*
 * Patterned frames are scaled into pixel buffers to check that a partial redraw agrees with a full
 * one. The path is the one a redraw takes: changedRegion finds what differs between two frames,
 * pictureRegion turns that into picture coordinates, and scale draws that part into a buffer laid
 * out like the whole picture. configure comes before the scaling calls, since it gives the scaler
 * its frame size and layout.
 */
#include "hosts/picture/picture_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace bc {
namespace {

// Makes a frame whose pixels differ from their direct neighbours, so that a shift by one pixel
// shows up in the comparisons.
Frame patterned(int width, int height) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // One step in x moves the first term by 37 % 7 = 2 and one step in y by 11 % 7 = 4, so
            // it changes both ways. Pixel (1, 0) is 2 * 0x242424 + 0x50 = 0x484898. The largest
            // possible value is 0xD8D978, so the top byte stays 0 and neither white nor the
            // 0xDEADBEEF marker occurs.
            frame.pixels[static_cast<std::size_t>(y) * width + x] = ((x * 37 + y * 11) % 7) * 0x242424u + (x % 3) * 0x50u;
        }
    }
    return frame;
}

struct Picture {
    PixelRect size;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size.width + x]; }
};

// Scales the frame into a fresh buffer. The rectangle starts at 0, 0 instead of the layout's
// position because scale works in picture coordinates, without the borders. The marker fill
// exposes pixels that scale leaves unwritten.
Picture scaledWhole(PictureScaler& scaler, const Frame& frame, const PictureLayout& layout) {
    Picture picture{{0, 0, layout.picture.width, layout.picture.height}, {}};
    picture.pixels.assign(static_cast<std::size_t>(picture.size.width) * picture.size.height, 0xDEADBEEF);
    scaler.scale(frame, picture.size, picture.pixels.data(), picture.size.width);
    return picture;
}

struct ScaleCase {
    const char* what;
    int frameWidth, frameHeight, outputWidth, outputHeight;
};

class PictureScalerCases : public testing::TestWithParam<ScaleCase> {
protected:
    // The order matters: the layout configures the scaler, and the scaler then draws the whole
    // picture that the tests use as their reference.
    void SetUp() override {
        const ScaleCase& c = GetParam();
        frame_ = patterned(c.frameWidth, c.frameHeight);
        layout_ = layoutPicture(c.frameWidth, c.frameHeight, c.outputWidth, c.outputHeight);
        scaler_.configure(c.frameWidth, c.frameHeight, layout_);
        whole_ = scaledWhole(scaler_, frame_, layout_);
    }
    Frame frame_;
    PictureLayout layout_;
    PictureScaler scaler_;
    Picture whole_;
};

TEST_P(PictureScalerCases, FillsTheWholePicture) {
    for (std::uint32_t pixel : whole_.pixels) ASSERT_NE(pixel, 0xDEADBEEFu) << GetParam().what;
}

// A cursor cell redrawn alone must match the same cell of a whole frame, or
// the blink would leave seams.
TEST_P(PictureScalerCases, ARegionAloneComesOutAsInTheWholePicture) {
    // The regions include the top left corner, the bottom right corner and a single pixel, so
    // clipping at the edges is covered along with the ordinary cell.
    const PixelRect regions[] = {{0, 0, 8, 8}, {312, 96, 8, 8}, {frame_.width - 8, frame_.height - 2, 8, 2}, {5, 7, 1, 1}};
    for (const PixelRect& frameRegion : regions) {
        const PixelRect region = scaler_.pictureRegion(frameRegion);
        ASSERT_GT(region.width, 0);
        // The buffer has the size of the whole picture and starts at 0. A pixel outside the region
        // that is no longer 0 therefore shows that scale wrote beyond what it was asked to draw.
        Picture part{whole_.size, std::vector<std::uint32_t>(whole_.pixels.size(), 0)};
        scaler_.scale(frame_, region, part.pixels.data(), part.size.width);
        for (int y = 0; y < part.size.height; ++y) {
            for (int x = 0; x < part.size.width; ++x) {
                const bool inside = x >= region.x && x < region.x + region.width && y >= region.y &&
                                    y < region.y + region.height;
                ASSERT_EQ(part.at(x, y), inside ? whole_.at(x, y) : 0u)
                    << GetParam().what << " at " << x << "," << y << " for frame region " << frameRegion.x << ","
                    << frameRegion.y;
            }
        }
    }
}

// Everything a changed frame pixel shows lies inside its picture region.
TEST_P(PictureScalerCases, APixelShowsOnlyWithinItsPictureRegion) {
    Frame changed = frame_;
    const int x = frame_.width / 2 + 3;
    const int y = frame_.height / 3;
    // White is above the pattern's largest value, so this assignment is sure to change the pixel.
    changed.pixels[static_cast<std::size_t>(y) * changed.width + x] = 0xFFFFFF;
    const PixelRect frameRegion = changedRegion(frame_, changed);
    EXPECT_EQ(frameRegion, (PixelRect{x, y, 1, 1}));
    const PixelRect region = scaler_.pictureRegion(frameRegion);
    const Picture after = scaledWhole(scaler_, changed, layout_);
    int differing = 0;
    for (int py = 0; py < after.size.height; ++py) {
        for (int px = 0; px < after.size.width; ++px) {
            if (after.at(px, py) == whole_.at(px, py)) continue;
            ++differing;
            EXPECT_TRUE(px >= region.x && px < region.x + region.width && py >= region.y &&
                        py < region.y + region.height)
                << px << "," << py;
        }
    }
    // Without this the loop would pass on a scaler that ignored the change altogether.
    EXPECT_GT(differing, 0);
}

const ScaleCase kScaleCases[] = {
    {"text screen at window scale 2", 640, 200, 704, 528},
    {"text screen at window scale 4", 640, 200, 1408, 1056},
    {"graphics screen at window scale 3", 320, 200, 1056, 792},
    {"graphics screen in a wide fullscreen", 320, 200, 1920, 1080},
};
INSTANTIATE_TEST_SUITE_P(Windows, PictureScalerCases, testing::ValuesIn(kScaleCases));

// Shown at whole multiples, every frame pixel is an even block of its own colour.
TEST(PictureScaler, WholeMultiplesGiveEvenBlocks) {
    const Frame frame = patterned(320, 200);
    // The layout is filled in by hand because 960 by 600 is exactly three times the frame but not
    // 4:3, a shape that layoutPicture does not aim for.
    PictureLayout layout;
    layout.picture = {0, 0, 960, 600};
    layout.scaleX = 3;
    layout.scaleY = 3;
    PictureScaler scaler;
    scaler.configure(320, 200, layout);
    const Picture picture = scaledWhole(scaler, frame, layout);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 960; ++x) {
            // Integer division maps each block of 3 by 3 to one source pixel: picture pixel (5, 4)
            // must equal frame pixel (1, 1).
            ASSERT_EQ(picture.at(x, y), frame.pixels[static_cast<std::size_t>(y / 3) * 320 + x / 3]) << x << "," << y;
        }
    }
}

TEST(ChangedRegion, IsTheBoundsOfEveryChangedPixel) {
    const Frame before = patterned(640, 200);
    // A width of 0 is how an empty region is recognised, here for two identical frames.
    EXPECT_EQ(changedRegion(before, before).width, 0);
    Frame after = before;
    after.pixels[10 * 640 + 600] ^= 0xFF;
    after.pixels[150 * 640 + 20] ^= 0xFF;
    // The changes are at (600, 10) and (20, 150). Both ends count, so the width is 600 - 20 + 1 =
    // 581 and the height 150 - 10 + 1 = 141.
    EXPECT_EQ(changedRegion(before, after), (PixelRect{20, 10, 581, 141}));
    // Frames of different sizes have no region: they are drawn whole.
    EXPECT_EQ(changedRegion(before, patterned(320, 200)).width, 0);
}

}  // namespace
}  // namespace bc
