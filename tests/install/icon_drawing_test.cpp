// The desktop icons drawn from the game's pictures: reading the image block
// of a memory-image file, cropping to the drawing, and scaling it square.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "packaging/icons/cga_picture.h"
#include "packaging/icons/icon_drawing.h"

#include "tests/support/image_bytes.h"
#include "tests/support/temp_folder.h"

namespace bc::icons {
namespace {

// An image block: widthBits, height, then the row bytes.
std::vector<std::uint8_t> block(unsigned widthBits, unsigned height, std::vector<std::uint8_t> rows) {
    return test::imageBlockBytes(widthBits, height, rows);
}

CgaPicture picture(int width, int height, std::vector<std::uint8_t> pixels) {
    return CgaPicture{width, height, std::move(pixels)};
}

// The RGBA bytes of one icon pixel as one number, 0xRRGGBBAA.
std::uint32_t pixelAt(const RgbaImage& icon, int x, int y) {
    const std::uint8_t* p = &icon.rgba[(static_cast<std::size_t>(y) * icon.width + x) * 4];
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kBlack = 0x000000FF;
constexpr std::uint32_t kCyan = 0x55FFFFFF;
constexpr std::uint32_t kMagenta = 0xFF55FFFF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

TEST(ImageBlock, ReadsFourPixelsAByteLeftmostInTheHighBitsAndEachRowFromANewByte) {
    // Five pixels a row take two bytes; the bits after the fifth pixel are
    // set here and must not show.
    const CgaPicture decoded = decodeImageBlock(block(10, 2, {0b00011011, 0b10111111, 0b11100100, 0b01111111}));
    ASSERT_EQ(decoded.width, 5);
    ASSERT_EQ(decoded.height, 2);
    EXPECT_EQ(decoded.pixels, (std::vector<std::uint8_t>{0, 1, 2, 3, 2, 3, 2, 1, 0, 1}));
}

TEST(ImageBlock, FailsWhenTheBytesAreShorterThanTheBlockTheyAnnounce) {
    EXPECT_THROW(decodeImageBlock(block(8, 3, {0, 0})), std::runtime_error);
    EXPECT_THROW(decodeImageBlock(std::vector<std::uint8_t>{16, 0, 1}), std::runtime_error);
    EXPECT_THROW(decodeImageBlock(block(0xFFFF, 0xFFFF, {})), std::runtime_error);
    EXPECT_NO_THROW(decodeImageBlock(block(8, 3, {0, 0, 0})));
}

class ImageFile : public ::testing::Test {
protected:
    std::filesystem::path write(std::uint16_t length, const std::vector<std::uint8_t>& data) {
        std::ofstream out(file_, std::ios::binary);
        const std::uint8_t header[7] = {0xFD, 0x00, 0x10, 0x00, 0x00, static_cast<std::uint8_t>(length),
                                        static_cast<std::uint8_t>(length >> 8)};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return file_;
    }

    // A folder of each test's own, so that tests run side by side never share a file.
    const test::TempFolder folder_;
    const std::filesystem::path file_ = folder_.root() / "picture.img";
};

TEST_F(ImageFile, ReadsTheBlockAfterTheHeaderAndIgnoresBytesBeyondItsLength) {
    std::vector<std::uint8_t> data = block(8, 1, {0b11100100});
    data.push_back(0x55);
    const CgaPicture decoded = readImageBlockFile(write(5, data));
    EXPECT_EQ(decoded.pixels, (std::vector<std::uint8_t>{3, 2, 1, 0}));
}

TEST_F(ImageFile, FailsWhenTheFileIsShorterThanItsHeaderSaysOrTheBlockLongerThanTheLength) {
    EXPECT_THROW(readImageBlockFile(write(6, block(8, 1, {0}))), std::runtime_error);
    EXPECT_THROW(readImageBlockFile(write(4, block(8, 1, {0}))), std::runtime_error);
    std::ofstream(file_, std::ios::binary) << "\xFD\x00";
    EXPECT_THROW(readImageBlockFile(file_), std::runtime_error);
    EXPECT_THROW(readImageBlockFile(folder_.root() / "no_such_file.img"), std::runtime_error);
}

TEST(CropToDrawing, KeepsTheDrawnPixelsWithABorderOfBackground) {
    // A 5x4 picture with one drawn 2x2 patch at (2, 1).
    const CgaPicture cropped = cropToDrawing(picture(5, 4, {0, 0, 0, 0, 0,  //
                                                            0, 0, 1, 2, 0,  //
                                                            0, 0, 3, 0, 0,  //
                                                            0, 0, 0, 0, 0}));
    ASSERT_EQ(cropped.width, 4);
    ASSERT_EQ(cropped.height, 4);
    EXPECT_EQ(cropped.pixels, (std::vector<std::uint8_t>{0, 0, 0, 0,  //
                                                         0, 1, 2, 0,  //
                                                         0, 3, 0, 0,  //
                                                         0, 0, 0, 0}));
}

TEST(CropToDrawing, RefusesAPictureWithNothingDrawn) {
    EXPECT_THROW(cropToDrawing(picture(3, 2, {0, 0, 0, 0, 0, 0})), std::runtime_error);
    EXPECT_THROW(cropToDrawing(picture(0, 0, {})), std::runtime_error);
}

TEST(DrawIcon, ScalesUpByAWholeFactorCentredOnAClearSquare) {
    // 2x1 pixels into 7x7: factor 3, drawn 6x3 at (0, 2); the rest is clear.
    const RgbaImage icon = drawIcon(picture(2, 1, {1, 2}), 7);
    ASSERT_EQ(icon.width, 7);
    ASSERT_EQ(icon.height, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            const bool drawn = y >= 2 && y < 5 && x < 6;
            const std::uint32_t expected = !drawn ? kClear : x < 3 ? kCyan : kMagenta;
            EXPECT_EQ(pixelAt(icon, x, y), expected) << "at " << x << "," << y;
        }
    }
}

TEST(DrawIcon, ShowsEachPixelValueInItsColourAndTheBackgroundOpaqueBlack) {
    const RgbaImage icon = drawIcon(picture(2, 2, {0, 1, 2, 3}), 2);
    EXPECT_EQ(pixelAt(icon, 0, 0), kBlack);
    EXPECT_EQ(pixelAt(icon, 1, 0), kCyan);
    EXPECT_EQ(pixelAt(icon, 0, 1), kMagenta);
    EXPECT_EQ(pixelAt(icon, 1, 1), kWhite);
}

TEST(DrawIcon, ScalesDownByTakingThePixelUnderEachIconPixelsCentre) {
    // Columns of 4 pixels 0,1,2,3 repeated in an 8x8 picture, to 2x2: each
    // icon pixel covers 4x4 picture pixels and takes the one at offset 2.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) pixels.push_back(static_cast<std::uint8_t>(x % 4));
    }
    const RgbaImage icon = drawIcon(picture(8, 8, pixels), 2);
    EXPECT_EQ(pixelAt(icon, 0, 0), kMagenta);
    EXPECT_EQ(pixelAt(icon, 1, 1), kMagenta);
    // A picture wider than high keeps its proportions: 8x4 into 4 is 4x2.
    const RgbaImage wide = drawIcon(picture(8, 4, std::vector<std::uint8_t>(32, 3)), 4);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(pixelAt(wide, 0, y), y == 1 || y == 2 ? kWhite : kClear) << "row " << y;
    }
}

TEST(DrawSizedIcon, ShowsTheDetailWhereTheWholeDrawingWouldShrink) {
    // A 6x4 drawing whose top-left 2x2 is the detail.
    const CgaPicture drawing = picture(6, 4, {1, 2, 3, 3, 3, 3,  //
                                              2, 1, 3, 3, 3, 3,  //
                                              3, 3, 3, 3, 3, 3,  //
                                              3, 3, 3, 3, 3, 3});
    const CgaPicture detail = cropRegion(drawing, parseRegion("0,0,2,2"));
    // 4 is too small for 6 columns: the detail, at factor 2.
    const RgbaImage small = drawSizedIcon(drawing, detail, 4);
    EXPECT_EQ(pixelAt(small, 0, 0), kCyan);
    EXPECT_EQ(pixelAt(small, 3, 1), kMagenta);
    EXPECT_EQ(pixelAt(small, 3, 3), kCyan);
    // 6 holds the whole drawing.
    const RgbaImage whole = drawSizedIcon(drawing, detail, 6);
    EXPECT_EQ(pixelAt(whole, 5, 1), kWhite);
}

TEST(CropRegion, TakesARectangleInsideThePictureOnly) {
    const CgaPicture source = picture(3, 2, {0, 1, 2, 3, 2, 1});
    const CgaPicture cropped = cropRegion(source, parseRegion("1,0,2,2"));
    EXPECT_EQ(cropped.pixels, (std::vector<std::uint8_t>{1, 2, 2, 1}));
    for (const char* outside : {"2,0,2,2", "0,1,3,2", "0,0,0,1", "-1,0,1,1"}) {
        EXPECT_THROW(cropRegion(source, parseRegion(outside)), std::runtime_error) << outside;
    }
    for (const char* malformed : {"", "1,2,3", "1,2,3,4,5", "1;2;3;4", "a,b,c,d", "1,2,3,4 "}) {
        EXPECT_THROW(parseRegion(malformed), std::runtime_error) << malformed;
    }
}

}  // namespace
}  // namespace bc::icons
