// The board and the setup picture: the boxes leave room for every figure
// inside their frames, a figure stands clear of everything but the floor of
// its box and of the label under it, nothing covers the status line or the
// prompt row, and the names and numbers can be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/board_circuit.h"
#include "hosts/headless/screen_snapshot.h"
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
    Size markerSize(const std::string& name) {
        const BlockStore marker = loadBlock(name, kMarkerStoreBytes);
        return {blockWidth(marker), blockHeight(marker)};
    }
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
        for (const std::string& line : takeSnapshot(screen).textLines) all += line + "\n";
        return all;
    }
};

// The number of characters in UTF-8 text.
int characters(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The pixel value at (x, y) of an image block.
int blockPixel(const BlockStore& block, int x, int y) {
    const std::size_t rowBytes = (2 * static_cast<std::size_t>(blockWidth(block)) + 7) / 8;
    return (block.bytes()[4 + y * rowBytes + x / 4] >> (6 - 2 * (x % 4))) & 3;
}

Area boxArea(int box, Size size) { return {positionOfBox(box).x, positionOfBox(box).y, size.width, size.height}; }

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

// The frame stands one black pixel away from the die, so the face's rounded
// corners do not run into it.
TEST_F(PictureTest, TheDieFaceHasAFrameOfItsOwnAwayFromTheBoxes) {
    const Size face = largestDieFace();
    const Size figure = largestFigure();
    showPicture("trivcga.Pic");
    const Area die{kDieFaceX, kDieFaceY, face.width, face.height};
    const Area gap = die.grown(1);
    EXPECT_EQ(litPixels(gap), 0);
    EXPECT_EQ(gapsInFrame(gap), 0);
    for (int box = 1; box <= kBoxCount; ++box) {
        EXPECT_FALSE(gap.grown(1).overlaps(boxArea(box, figure).grown(1))) << "the die touches box " << box;
    }
}

// Each face casts its shadow (cyan) on its outermost right column and bottom
// row, and nowhere on its left column or top row.
TEST_F(PictureTest, TheDieFacesCastTheirShadowOnTheirOuterEdges) {
    constexpr int kShadow = 1;
    constexpr int kRoundedCorner = 3;
    for (int n = 1; n <= 6; ++n) {
        const BlockStore face = loadBlock("dice" + std::to_string(n) + ".img", kDieFaceStoreBytes);
        const int w = blockWidth(face);
        const int h = blockHeight(face);
        for (int y = kRoundedCorner; y < h - kRoundedCorner; ++y) {
            EXPECT_EQ(blockPixel(face, w - 1, y), kShadow) << "face " << n << " right edge, row " << y;
            EXPECT_NE(blockPixel(face, 0, y), kShadow) << "face " << n << " left edge, row " << y;
        }
        for (int x = kRoundedCorner; x < w - kRoundedCorner; ++x) {
            EXPECT_EQ(blockPixel(face, x, h - 1), kShadow) << "face " << n << " bottom edge, column " << x;
            EXPECT_NE(blockPixel(face, x, 0), kShadow) << "face " << n << " top edge, column " << x;
        }
    }
}

// A marker hides whatever figure stands in its box and fills the box to its frame.
TEST_F(PictureTest, AMarkerCoversTheWholeInsideOfEveryBox) {
    const Size figure = largestFigure();
    showPicture("trivcga.Pic");
    for (const std::string name : {"1.img", "2.img"}) {
        const Size marker = markerSize(name);
        EXPECT_GE(marker.width, figure.width) << name;
        EXPECT_GE(marker.height, figure.height) << name;
        for (int box = 1; box <= kBoxCount; ++box) {
            const Area area = boxArea(box, marker);
            EXPECT_EQ(litPixels(area), 0) << name << " at box " << box;
            EXPECT_EQ(gapsInFrame(area), 0) << "the frame of box " << box << " does not close round " << name;
        }
    }
}

// Every box stands apart: at least one black pixel between any two frames, and
// the second ring of each category box is whole.
TEST_F(PictureTest, NoTwoBoxFramesTouch) {
    const Size figure = largestFigure();
    for (int box = 1; box <= kBoxCount; ++box) {
        for (int other = box + 1; other <= kBoxCount; ++other) {
            EXPECT_FALSE(boxArea(box, figure).grown(1).overlaps(boxArea(other, figure).grown(2)))
                << "the frames of boxes " << box << " and " << other << " touch";
        }
    }
    showPicture("trivcga.Pic");
    for (const int box : {1, 6, 12, 18}) {
        EXPECT_EQ(gapsInFrame(boxArea(box, figure).grown(1)), 0) << "the thick frame of box " << box << " is broken";
    }
}

// Each category's name is joined to the frame of its own box by a line of the
// category frames' colour, and to no other category box.
TEST_F(PictureTest, EachCategoryNameIsJoinedToItsBox) {
    constexpr int kCategoryColour = 2;
    const Size figure = largestFigure();
    const std::vector<std::pair<std::string, int>> names{
        {"♥ Law", 6}, {"♥ Prophets", 12}, {"♥ Gospels", 18}, {"♥ Letters", 1}};
    showPicture("trivcga.Pic");
    const std::vector<std::string> lines = takeSnapshot(screen).textLines;
    for (const auto& [name, box] : names) {
        // The name's text cells, in pixels.
        Area label{};
        for (std::size_t row = 0; row < lines.size(); ++row) {
            const std::size_t at = lines[row].find(name);
            if (at == std::string::npos) continue;
            label = {8 * characters(lines[row].substr(0, at)), 8 * static_cast<int>(row), 8 * characters(name), 8};
        }
        ASSERT_GT(label.width, 0) << name;
        // Flood the category colour from the box's thick frame.
        const Area frame = boxArea(box, figure).grown(2);
        std::vector<std::pair<int, int>> open{{frame.x, frame.y}};
        std::set<std::pair<int, int>> reached{open.front()};
        while (!open.empty()) {
            const auto [x, y] = open.back();
            open.pop_back();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const std::pair<int, int> next{x + dx, y + dy};
                    if (next.first < 0 || next.first >= 320 || next.second < 0 || next.second >= 200) continue;
                    if (screen.pixel(next.first, next.second) != kCategoryColour || !reached.insert(next).second) continue;
                    open.push_back(next);
                }
            }
        }
        const bool touchesLabel = std::any_of(reached.begin(), reached.end(), [&label](const auto& p) {
            return label.grown(1).overlaps({p.first, p.second, 1, 1});
        });
        EXPECT_TRUE(touchesLabel) << name << " is not joined to box " << box;
        for (const int other : {1, 6, 12, 18}) {
            if (other == box) continue;
            const Area otherFrame = boxArea(other, figure).grown(2);
            EXPECT_EQ(reached.count({otherFrame.x, otherFrame.y}), 0u) << name << " is joined to box " << other << " too";
        }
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

// Row 1 holds the prompts; a name the line entry refuses is asked for again on
// rows 2 and 3 ("Redo from start", then the entry), so rows 1 to 4 stay black.
TEST_F(PictureTest, TheSetupPictureLeavesTheFirstFourRowsClearAndNumbersTheFigures) {
    showPicture("cgachar.pic");
    EXPECT_EQ(litPixels({0, 0, 320, 32}), 0);
    const std::string text = shownText();
    for (int n = 1; n <= 9; ++n) {
        EXPECT_NE(text.find(std::to_string(n) + " "), std::string::npos) << "figure " << n << " has no number:\n" << text;
    }
}

// Where the shown picture holds a figure drawn twice its size; nothing when
// it holds none.
std::optional<Area> findTwiceSize(const Screen& screen, const BlockStore& figure) {
    const int w = blockWidth(figure);
    const int h = blockHeight(figure);
    for (int y = 0; y + 2 * h <= 200; ++y) {
        for (int x = 0; x + 2 * w <= 320; ++x) {
            bool match = true;
            for (int j = 0; j < 2 * h && match; ++j) {
                for (int i = 0; i < 2 * w && match; ++i) {
                    match = screen.pixel(x + i, y + j) == blockPixel(figure, i / 2, j / 2);
                }
            }
            if (match) return Area{x, y, 2 * w, 2 * h};
        }
    }
    return std::nullopt;
}

// The lit pixels of the area that touch, side or corner, a lit pixel outside
// it, except below its bottom row when the area stands on something.
enum class Floor { Free, StandsOn };
int pixelsTouchingOutside(const Screen& screen, const Area& a, Floor floor) {
    const auto inside = [&a](int x, int y) { return x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height; };
    int touching = 0;
    for (int y = a.y; y < a.y + a.height; ++y) {
        for (int x = a.x; x < a.x + a.width; ++x) {
            if (screen.pixel(x, y) == 0) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (inside(nx, ny) || nx < 0 || nx >= 320 || ny < 0 || ny >= 200) continue;
                    if (floor == Floor::StandsOn && ny == a.y + a.height) continue;
                    touches = touches || screen.pixel(nx, ny) != 0;
                }
            }
            touching += touches;
        }
    }
    return touching;
}

// The setup picture shows the figures themselves, drawn twice their size.
TEST_F(PictureTest, TheSetupPictureShowsEveryFigureAtTwiceItsSize) {
    showPicture("cgachar.pic");
    for (int n = 1; n <= 9; ++n) {
        const BlockStore figure = loadBlock("p" + std::to_string(n) + "cga.img", kFigureStoreBytes);
        EXPECT_TRUE(findTwiceSize(screen, figure)) << "figure " << n << " is not in the setup picture";
    }
}

// A clear pixel keeps each figure apart from its label, the title and the
// other figures: on the setup picture nothing touches a figure.
TEST_F(PictureTest, NothingTouchesAFigureOnTheSetupPicture) {
    showPicture("cgachar.pic");
    for (int n = 1; n <= 9; ++n) {
        const BlockStore figure = loadBlock("p" + std::to_string(n) + "cga.img", kFigureStoreBytes);
        const std::optional<Area> area = findTwiceSize(screen, figure);
        ASSERT_TRUE(area) << "figure " << n << " is not in the setup picture";
        EXPECT_EQ(pixelsTouchingOutside(screen, *area, Floor::Free), 0)
            << "figure " << n << " at " << area->x << "," << area->y << " touches what is around it";
    }
}

// On the board a figure stands on the floor of its box: a clear pixel keeps
// it from the frame above and on either side, wherever it stands.
TEST_F(PictureTest, AFigureTouchesNoFrameOfItsBoxButTheFloor) {
    showPicture("trivcga.Pic");
    for (int n = 1; n <= 9; ++n) {
        const BlockStore figure = loadBlock("p" + std::to_string(n) + "cga.img", kFigureStoreBytes);
        const Size size{blockWidth(figure), blockHeight(figure)};
        std::string touchedBoxes;
        for (int box = 1; box <= kBoxCount; ++box) {
            screen.putImage(positionOfBox(box).x, positionOfBox(box).y, figure, PutAction::Copy);
            if (pixelsTouchingOutside(screen, boxArea(box, size), Floor::StandsOn) > 0) {
                touchedBoxes += " " + std::to_string(box);
            }
        }
        EXPECT_EQ(touchedBoxes, "") << "figure " << n << " touches the frame of boxes" << touchedBoxes;
        showPicture("trivcga.Pic");
    }
}

}  // namespace
}  // namespace bc::test
