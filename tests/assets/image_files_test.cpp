// The figures, markers and die faces: each fits the store the game loads it
// into and lies on the screen wherever the game draws it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board_circuit.h"
#include "tests/assets/data_fixture.h"

namespace bc::test {
namespace {

enum class DrawnAt { EveryBox, DiePosition };

struct SmallImage {
    std::string name;
    std::size_t storeBytes;
    DrawnAt drawnAt;
};

// The names are built from the numbers the files carry: nine figures, six die faces and two
// markers, 17 images in all, each with the size of the store it must fit.
std::vector<SmallImage> smallImages() {
    std::vector<SmallImage> images;
    for (int n = 1; n <= 9; ++n) images.push_back({"p" + std::to_string(n) + "cga.img", kFigureStoreBytes, DrawnAt::EveryBox});
    for (int n = 1; n <= 6; ++n) images.push_back({"dice" + std::to_string(n) + ".img", kDieFaceStoreBytes, DrawnAt::DiePosition});
    images.push_back({"1.img", kMarkerStoreBytes, DrawnAt::EveryBox});
    images.push_back({"2.img", kMarkerStoreBytes, DrawnAt::EveryBox});
    return images;
}

class SmallImageTest : public DataFixture, public ::testing::WithParamInterface<SmallImage> {};

TEST_P(SmallImageTest, HoldsOneBlockThatFitsItsStore) {
    const SmallImage& image = GetParam();
    const MemoryImageHeader header = readHeader(image.name);
    EXPECT_EQ(header.kind, 0xFD);
    EXPECT_LE(header.length, image.storeBytes);
    // The header takes 7 bytes and the block follows at once, so the file must end exactly where
    // the stated length does.
    EXPECT_EQ(header.fileSize, 7u + header.length);

    const BlockStore store = loadBlock(image.name, image.storeBytes);
    const int width = blockWidth(store);
    const int height = blockHeight(store);
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    // A block is two 16-bit size words, then rows of two bits a pixel, each rounded up to whole
    // bytes. A block 17 wide and 10 high needs 34 bits, so 5 bytes a row, and 4 + 10 * 5 = 54
    // bytes.
    EXPECT_EQ(header.length, 4u + static_cast<std::size_t>(height) * ((2 * width + 7) / 8));
}

// Being on the screen is judged by putImage not throwing at each position. The graphics screen
// must be entered before anything is drawn.
TEST_P(SmallImageTest, LiesOnTheScreenWhereverTheGameDrawsIt) {
    const SmallImage& image = GetParam();
    const BlockStore store = loadBlock(image.name, image.storeBytes);
    showGraphics();
    if (image.drawnAt == DrawnAt::DiePosition) {
        EXPECT_NO_THROW(screen.putImage(kDieFaceX, kDieFaceY, store, PutAction::Copy));
        return;
    }
    // Boxes count from 1. The images are drawn over one another without a clearing, as only the
    // positions matter here.
    for (int box = 1; box <= kBoxCount; ++box) {
        EXPECT_NO_THROW(screen.putImage(positionOfBox(box).x, positionOfBox(box).y, store, PutAction::Copy))
            << "at box " << box;
    }
}

INSTANTIATE_TEST_SUITE_P(GameFiles, SmallImageTest, ::testing::ValuesIn(smallImages()),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "p1cga.img" becomes "p1cga_img".
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == '.') c = '_';
                             }
                             return name;
                         });

class FullScreenPictureTest : public DataFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(FullScreenPictureTest, CoversTheScreenExactly) {
    const MemoryImageHeader header = readHeader(GetParam());
    // 320 pixels at two bits are 80 bytes a row, so 200 rows and the 4 size bytes make 16004, the
    // least a full screen needs. The store holds 16008, which leaves up to 4 bytes of slack.
    EXPECT_GE(header.length, 16004);
    EXPECT_LE(header.length, kFullScreenStoreBytes);
    const BlockStore store = loadBlock(GetParam(), kFullScreenStoreBytes);
    EXPECT_EQ(blockWidth(store), 320);
    EXPECT_EQ(blockHeight(store), 200);
    showGraphics();
    EXPECT_NO_THROW(screen.putImage(0, 0, store, PutAction::Copy));
}

// Each file other than the board is named "setup", so a third picture would need a name of its
// own: test names must be unique.
INSTANTIATE_TEST_SUITE_P(GameFiles, FullScreenPictureTest, ::testing::Values("trivcga.Pic", "cgachar.pic"),
                         [](const auto& info) { return info.param == "trivcga.Pic" ? "board" : "setup"; });

TEST_F(DataFixture, TheNineFiguresAndTheSixFacesAreAllDifferent) {
    for (const std::string prefix : {"p", "dice"}) {
        const int count = prefix == "p" ? 9 : 6;
        for (int a = 1; a <= count; ++a) {
            // Starting at a + 1 compares each pair once and no file with itself: 36 pairs of
            // figures and 15 of faces.
            for (int b = a + 1; b <= count; ++b) {
                const auto name = [&](int n) { return prefix + std::to_string(n) + (prefix == "p" ? "cga.img" : ".img"); };
                EXPECT_NE(readDataFile(name(a)), readDataFile(name(b))) << name(a) << " and " << name(b);
            }
        }
    }
    EXPECT_NE(readDataFile("1.img"), readDataFile("2.img"));
}

}  // namespace
}  // namespace bc::test
