// The figures, markers and die faces: each fits the store the game loads it
// into and lies on the screen wherever the game draws it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/board_circuit.h"
#include "game/data_files.h"
#include "tests/assets/data_fixture.h"

namespace bc::test {
namespace {

// Tells the drawing test which positions to try: each box of the board in turn, or the one place
// of the die.
enum class DrawnAt { EveryBox, DiePosition };

struct SmallImage {
    std::string name;
    std::size_t storeBytes;
    DrawnAt drawnAt;
};

// The names come from the game's own lists, so a figure or face added there is tested without a
// change here. Each goes with the store size of its kind, since the limit is 200 bytes for figures
// and faces but 100 for markers.
std::vector<SmallImage> smallImages() {
    std::vector<SmallImage> images;
    for (const std::string_view figure : data_files::kFigures)
        images.push_back({std::string(figure), kFigureStoreBytes, DrawnAt::EveryBox});
    for (const std::string_view face : data_files::kDieFaces)
        images.push_back({std::string(face), kDieFaceStoreBytes, DrawnAt::DiePosition});
    images.push_back({std::string(data_files::kForwardMarker), kMarkerStoreBytes, DrawnAt::EveryBox});
    images.push_back({std::string(data_files::kBackwardMarker), kMarkerStoreBytes, DrawnAt::EveryBox});
    return images;
}

// DataFixture stays free of parameters so that TEST_F can use it directly; the interface adds the
// parameter here.
class SmallImageTest : public DataFixture, public ::testing::WithParamInterface<SmallImage> {};

TEST_P(SmallImageTest, HoldsOneBlockThatFitsItsStore) {
    const SmallImage& image = GetParam();
    const MemoryImageHeader header = readHeader(image.name);
    EXPECT_EQ(header.kind, 0xFD);
    EXPECT_LE(header.length, image.storeBytes);
    // The header takes seven bytes, one for the kind and two each for segment, offset and length.
    // Equality means that nothing follows the block.
    EXPECT_EQ(header.fileSize, 7u + header.length);

    const BlockStore store = loadBlock(image.name, image.storeBytes);
    const int width = blockWidth(store);
    const int height = blockHeight(store);
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    // Four bytes hold the width and height, then each row takes two bits a pixel, rounded up to
    // whole bytes. A block 10 wide and 10 high needs (20 + 7) / 8 = 3 bytes a row, so 4 + 30 = 34.
    EXPECT_EQ(header.length, 4u + static_cast<std::size_t>(height) * ((2 * width + 7) / 8));
}

TEST_P(SmallImageTest, LiesOnTheScreenWhereverTheGameDrawsIt) {
    const SmallImage& image = GetParam();
    const BlockStore store = loadBlock(image.name, image.storeBytes);
    showGraphics();
    if (image.drawnAt == DrawnAt::DiePosition) {
        EXPECT_NO_THROW(screen.putImage(kDieFaceX, kDieFaceY, store, PutAction::Copy));
        return;
    }
    // Boxes count from 1, so the last one, kBoxCount, is included.
    for (int box = 1; box <= kBoxCount; ++box) {
        EXPECT_NO_THROW(screen.putImage(positionOfBox(box).x, positionOfBox(box).y, store, PutAction::Copy))
            << "at box " << box;
    }
}

INSTANTIATE_TEST_SUITE_P(GameFiles, SmallImageTest, ::testing::ValuesIn(smallImages()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // dot of a file name is replaced.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == '.') c = '_';
                             }
                             return name;
                         });

class FullScreenPictureTest : public DataFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(FullScreenPictureTest, CoversTheScreenExactly) {
    const MemoryImageHeader header = readHeader(GetParam());
    // The least length is the exact need of a full screen: 4 + 200 rows of 80 bytes = 16004. The
    // store allows four bytes more.
    EXPECT_GE(header.length, 16004);
    EXPECT_LE(header.length, kFullScreenStoreBytes);
    const BlockStore store = loadBlock(GetParam(), kFullScreenStoreBytes);
    EXPECT_EQ(blockWidth(store), 320);
    EXPECT_EQ(blockHeight(store), 200);
    showGraphics();
    EXPECT_NO_THROW(screen.putImage(0, 0, store, PutAction::Copy));
}

INSTANTIATE_TEST_SUITE_P(GameFiles, FullScreenPictureTest,
                         ::testing::Values(std::string(data_files::kBoardPicture),
                                           std::string(data_files::kSetupPicture)),
                         [](const auto& info) { return info.param == data_files::kBoardPicture ? "board" : "setup"; });

TEST_F(DataFixture, TheNineFiguresAndTheSixFacesAreAllDifferent) {
    // Compares whole files, header included. The inner loop starts after a, so no file meets
    // itself and each pair is met once: six names give 15 comparisons.
    const auto allDifferent = [](const auto& names) {
        for (std::size_t a = 0; a < names.size(); ++a) {
            for (std::size_t b = a + 1; b < names.size(); ++b) {
                EXPECT_NE(readDataFile(std::string(names[a])), readDataFile(std::string(names[b])))
                    << names[a] << " and " << names[b];
            }
        }
    };
    allDifferent(data_files::kFigures);
    allDifferent(data_files::kDieFaces);
    // The markers have no list of their own, so they are put in an array to give the loop a size
    // and an index.
    allDifferent(std::array{data_files::kForwardMarker, data_files::kBackwardMarker});
}

}  // namespace
}  // namespace bc::test
