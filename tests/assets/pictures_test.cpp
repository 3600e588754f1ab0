// The board and the setup picture: the boxes leave room for every figure
// inside their frames, nothing covers the status line or the prompt row, and
// the names and numbers can be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/board_circuit.h"
#include "tests/assets/data_fixture.h"

namespace bc::test {
namespace {

struct Size {
    int width = 0;
    int height = 0;
};

struct Area {
    int x, y, width, height;
    bool overlaps(const Area& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    Area grown(int d) const { return {x - d, y - d, width + 2 * d, height + 2 * d}; }
};

class PictureTest : public DataFixture {
protected:
    void showPicture(const std::string& name) {
        const BlockStore picture = loadBlock(name, kFullScreenStoreBytes);
        showGraphics();
        screen.putImage(0, 0, picture, PutAction::Copy);
    }

    // The largest width and height among the given image files.
    Size largest(const std::string& prefix, int count, const std::string& suffix, std::size_t storeBytes) {
        Size size;
        for (int n = 1; n <= count; ++n) {
            const BlockStore block = loadBlock(prefix + std::to_string(n) + suffix, storeBytes);
            size.width = std::max(size.width, blockWidth(block));
            size.height = std::max(size.height, blockHeight(block));
        }
        return size;
    }
    Size largestFigure() { return largest("p", 9, "cga.img", kFigureStoreBytes); }
    Size largestDieFace() { return largest("dice", 6, ".img", kDieFaceStoreBytes); }

    // How many pixels of the area are not 0.
    int litPixels(const Area& a) const {
        int count = 0;
        for (int y = a.y; y < a.y + a.height; ++y) {
            for (int x = a.x; x < a.x + a.width; ++x) count += screen.pixel(x, y) != 0;
        }
        return count;
    }

    // The pixels of the one-pixel ring just outside a that are 0.
    int gapsInFrame(const Area& a) const {
        int gaps = 0;
        const Area ring = a.grown(1);
        for (int x = ring.x; x < ring.x + ring.width; ++x) {
            gaps += screen.pixel(x, ring.y) == 0;
            gaps += screen.pixel(x, ring.y + ring.height - 1) == 0;
        }
        for (int y = ring.y + 1; y < ring.y + ring.height - 1; ++y) {
            gaps += screen.pixel(ring.x, y) == 0;
            gaps += screen.pixel(ring.x + ring.width - 1, y) == 0;
        }
        return gaps;
    }

    std::string shownText() const {
        std::string all;
        for (const std::string& line : screen.snapshot().textLines) all += line + "\n";
        return all;
    }
};

Area boxArea(int box, Size size) { return {boxPosition(box).x, boxPosition(box).y, size.width, size.height}; }

TEST_F(PictureTest, EveryBoxHasAClosedFrameAroundRoomForTheLargestFigure) {
    const Size figure = largestFigure();
    showPicture("trivcga.Pic");
    for (int box = 1; box <= kBoxCount; ++box) {
        const Area area = boxArea(box, figure);
        ASSERT_LE(area.x + area.width, 319) << "the frame of box " << box << " would leave the screen";
        ASSERT_LE(area.y + area.height, 191) << "the frame of box " << box << " would reach the status line";
        ASSERT_GE(area.x, 1);
        ASSERT_GE(area.y, 1);
        EXPECT_EQ(litPixels(area), 0) << "the board draws inside box " << box;
        EXPECT_EQ(gapsInFrame(area), 0) << "the frame of box " << box << " is open";
    }
}

TEST_F(PictureTest, AFigureAtABoxCoversNoOtherBoxOrItsFrame) {
    const Size figure = largestFigure();
    for (int box = 1; box <= kBoxCount; ++box) {
        for (int other = 1; other <= kBoxCount; ++other) {
            if (other == box) continue;
            EXPECT_FALSE(boxArea(box, figure).overlaps(boxArea(other, figure).grown(1)))
                << "a figure at box " << box << " covers the frame of box " << other;
        }
    }
}

TEST_F(PictureTest, MarkersStayInsideTheBoxesOfTheFigures) {
    const Size figure = largestFigure();
    for (const std::string name : {"1.img", "2.img"}) {
        const BlockStore marker = loadBlock(name, kMarkerStoreBytes);
        EXPECT_LE(blockWidth(marker), figure.width) << name;
        EXPECT_LE(blockHeight(marker), figure.height) << name;
    }
}

TEST_F(PictureTest, TheDieFaceHasAFrameOfItsOwnAwayFromTheBoxes) {
    const Size face = largestDieFace();
    const Size figure = largestFigure();
    showPicture("trivcga.Pic");
    const Area die{kDieFaceX, kDieFaceY, face.width, face.height};
    EXPECT_EQ(litPixels(die), 0);
    EXPECT_EQ(gapsInFrame(die), 0);
    for (int box = 1; box <= kBoxCount; ++box) {
        EXPECT_FALSE(die.grown(1).overlaps(boxArea(box, figure).grown(1))) << "the die touches box " << box;
    }
}

TEST_F(PictureTest, TheBoardLeavesTheStatusLineBlack) {
    showPicture("trivcga.Pic");
    EXPECT_EQ(litPixels({0, 192, 320, 8}), 0);
}

TEST_F(PictureTest, TheBoardShowsItsTitleAndTheFourCategories) {
    showPicture("trivcga.Pic");
    const std::string text = shownText();
    for (const std::string words : {"Bible Circuit", "♥ Law", "♥ Prophets", "♥ Gospels", "♥ Letters"}) {
        EXPECT_NE(text.find(words), std::string::npos) << "the board does not show \"" << words << "\":\n" << text;
    }
}

TEST_F(PictureTest, TheSetupPictureLeavesThePromptRowClearAndNumbersTheFigures) {
    showPicture("cgachar.pic");
    EXPECT_EQ(litPixels({0, 0, 320, 8}), 0);
    const std::string text = shownText();
    for (int n = 1; n <= 9; ++n) {
        EXPECT_NE(text.find(std::to_string(n) + " "), std::string::npos) << "figure " << n << " has no number:\n" << text;
    }
}

// The setup picture shows the figures themselves, drawn twice their size.
TEST_F(PictureTest, TheSetupPictureShowsEveryFigureAtTwiceItsSize) {
    showPicture("cgachar.pic");
    for (int n = 1; n <= 9; ++n) {
        const BlockStore figure = loadBlock("p" + std::to_string(n) + "cga.img", kFigureStoreBytes);
        const int w = blockWidth(figure);
        const int h = blockHeight(figure);
        const auto pixelOf = [&](int i, int j) {
            const std::size_t rowBytes = (2 * static_cast<std::size_t>(w) + 7) / 8;
            return (figure.bytes()[4 + j * rowBytes + i / 4] >> (6 - 2 * (i % 4))) & 3;
        };
        bool found = false;
        for (int y = 0; y + 2 * h <= 200 && !found; ++y) {
            for (int x = 0; x + 2 * w <= 320 && !found; ++x) {
                bool match = true;
                for (int j = 0; j < 2 * h && match; ++j) {
                    for (int i = 0; i < 2 * w && match; ++i) match = screen.pixel(x + i, y + j) == pixelOf(i / 2, j / 2);
                }
                found = match;
            }
        }
        EXPECT_TRUE(found) << "figure " << n << " is not in the setup picture";
    }
}

}  // namespace
}  // namespace bc::test
