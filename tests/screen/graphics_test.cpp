// The graphics screen: entering it, its colours, image blocks drawn and
// captured at every x, and text on it.
#include <random>

#include "pc/font_8x8.h"
#include "screen_fixture.h"

namespace bc::test {
namespace {

// Drives the graphics screen through its drawing calls and checks the result pixel by pixel,
// through rendered frames or in the bytes of captured blocks. SetUp enters graphics mode first,
// because blocks are refused on the text screen. Many tests scramble the screen and keep a copy of
// its pixels, so a stray or missing write shows up against the old picture. Refused calls are
// expected to give failure code 5 and, where checked, to leave the screen or the store as it was.
class Graphics : public ScreenFixture {
protected:
    void SetUp() override { screen.enterGraphicsScreen(); }

    // Covers the screen with pseudo-random pixels.
    void scramble(unsigned seed) {
        // A fixed seed gives the same picture in every run, so a failure can be repeated.
        std::mt19937 random(seed);
        screen.putImage(0, 0, makeBlock(320, 200, [&](int, int) { return static_cast<int>(random() % 4); }),
                        PutAction::Copy);
    }
};

TEST_F(Graphics, EnteringGivesABlackScreenWithBrightColours) {
    EXPECT_EQ(screen.mode(), ScreenMode::Graphics);
    EXPECT_EQ(screen.width(), 40);
    const ColorSelect colors = screen.colorSelect();
    EXPECT_EQ(colors.background, 0);
    EXPECT_TRUE(colors.bright);
    for (const auto value : pixels()) ASSERT_EQ(value, 0);
    EXPECT_NE(trace.str().find("screen graphics\n"), std::string::npos);
}

// Colour, pixels and cursor are first moved away from their starting values, so a hidden reset
// would be noticed.
TEST_F(Graphics, EnteringAgainChangesNothing) {
    scramble(1);
    screen.setBackgroundColor(1);
    screen.locateCursor(5, 6);
    const auto before = pixels();
    // Drops the line logged by the first entry; what is checked below comes from the second call
    // alone.
    trace.str("");
    screen.enterGraphicsScreen();
    EXPECT_EQ(pixels(), before);
    EXPECT_EQ(screen.colorSelect().background, 1);
    EXPECT_FALSE(screen.colorSelect().bright);
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(trace.str(), "");
}

TEST_F(Graphics, EnteringFromTheTextScreenStartsAfresh) {
    scramble(2);
    screen.setBackgroundColor(9);
    screen.enterTextScreen();
    screen.enterGraphicsScreen();
    for (const auto value : pixels()) ASSERT_EQ(value, 0);
    EXPECT_EQ(screen.colorSelect().background, 0);
    EXPECT_TRUE(screen.colorSelect().bright);
}

// The low four bits give the background and bit 3 the brightness: 24 is 16 + 8, so it gives 8 and
// bright, while 16 gives 0 and not bright. Numbers outside 0 to 255 fail and leave the last good
// colour, 7, in place.
TEST_F(Graphics, BackgroundColorSetsColourAndBrightness) {
    struct Case { int n, background; bool bright; };
    for (const Case c : {Case{8, 8, true}, {1, 1, false}, {0, 0, false}, {24, 8, true}, {255, 15, true},
                         {16, 0, false}, {7, 7, false}}) {
        screen.setBackgroundColor(c.n);
        EXPECT_EQ(screen.colorSelect().background, c.background) << c.n;
        EXPECT_EQ(screen.colorSelect().bright, c.bright) << c.n;
    }
    for (const int n : {256, -1}) EXPECT_EQ(failureCode([&] { screen.setBackgroundColor(n); }), 5) << n;
    EXPECT_EQ(screen.colorSelect().background, 7);
}

TEST_F(Graphics, BackgroundChangeRecoloursWithoutDrawing) {
    screen.printText("Hi", false);
    screen.setBackgroundColor(8);
    const auto drawn = pixels();
    Frame frame;
    screen.render(frame, {});
    // Finds a lit column in pixel row 1 of the "H", so the test needs no knowledge of the glyph's
    // shape. The frame index 320 + litX below is that same pixel.
    int litX = -1;
    for (int x = 0; x < 8; ++x) {
        if (screen.pixel(x, 1) == 3) litX = x;
    }
    ASSERT_GE(litX, 0);
    EXPECT_EQ(frame.pixels[320 + litX], 0xFFFFFFu);       // white text
    EXPECT_EQ(frame.pixels[320 * 199], 0x555555u);        // on dark grey
    EXPECT_EQ(frame.border, 0x555555u);
    const auto generation = screen.generation();
    screen.setBackgroundColor(0);
    // The generation has to change even though no pixel value did, since a host that polls it
    // would otherwise keep showing the old colours.
    EXPECT_NE(screen.generation(), generation);
    screen.render(frame, {});
    EXPECT_EQ(frame.pixels[320 + litX], 0xAAAAAAu);       // light grey text
    EXPECT_EQ(frame.pixels[320 * 199], 0x000000u);        // on black
    EXPECT_EQ(pixels(), drawn);
}

// The screen pixel value a PutAction gives, worked out pixel by pixel.
int combined(PutAction action, int screenValue, int blockValue) {
    switch (action) {
    case PutAction::Or: return screenValue | blockValue;
    case PutAction::And: return screenValue & blockValue;
    // Subtracting from 3 flips both bits of a pixel: 0 becomes 3 and 1 becomes 2.
    case PutAction::InvertedCopy: return 3 - blockValue;
    case PutAction::Copy: return blockValue;
    case PutAction::Xor: return screenValue ^ blockValue;
    }
    // No pixel has the value -1, so an action not handled above would fail the comparison.
    return -1;
}

// One drawing to try: the corner x, y and the size w, h, all in pixels.
struct PutCase {
    PutAction action;
    int x, y, w, h;
};

class PutImage : public Graphics, public ::testing::WithParamInterface<PutCase> {};

// Screen and block use different seeds, so their values are unrelated. Inside the rectangle the
// old and block values are combined, for example 2 Xor 3 gives 1; outside it the old value must
// remain.
TEST_P(PutImage, CombinesExactlyTheBlockRectangle) {
    const PutCase c = GetParam();
    scramble(3);
    std::mt19937 random(4);
    const BlockStore block = makeBlock(c.w, c.h, [&](int, int) { return static_cast<int>(random() % 4); });
    const auto before = pixels();
    screen.putImage(c.x, c.y, block, c.action);
    for (int y = 0; y < kGraphicsHeight; ++y) {
        for (int x = 0; x < kGraphicsWidth; ++x) {
            const int old = before[y * kGraphicsWidth + x];
            const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
            const int expected = inside ? combined(c.action, old, blockPixel(block, x - c.x, y - c.y)) : old;
            ASSERT_EQ(screen.pixel(x, y), expected) << "at " << x << "," << y;
        }
    }
}

std::vector<PutCase> putCases() {
    std::vector<PutCase> cases;
    for (const PutAction action : {PutAction::Or, PutAction::And, PutAction::InvertedCopy, PutAction::Copy,
                                   PutAction::Xor}) {
        // A byte holds four pixels, so these x values meet every position within a byte twice. The
        // width of 13 is no multiple of 4, which puts the right edge at varying positions too.
        for (const int x : {0, 1, 2, 3, 4, 5, 6, 7}) cases.push_back({action, x, 9, 13, 5});
        cases.push_back({action, 317, 190, 3, 10});  // touching the right and bottom edges
        cases.push_back({action, 2, 0, 1, 1});       // one pixel inside one byte
        cases.push_back({action, 287, 8, 16, 48});   // a figure
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, PutImage, ::testing::ValuesIn(putCases()));

// Three pixels take six bits, so each row is one byte, at offsets 4 and 5 behind the four-byte
// header. Setting the two spare bits makes a fourth pixel of value 3, which would appear at x = 8
// if it were drawn.
TEST_F(Graphics, NarrowBlockAtFiveTouchesOnlyItsPixels) {
    screen.putImage(0, 0, makeBlock(320, 200, [](int, int) { return 1; }), PutAction::Copy);
    BlockStore block = makeBlock(3, 2, [](int, int) { return 3; });
    block.bytes()[4] |= 0x03;  // the unused bits after the third pixel are ignored
    block.bytes()[5] |= 0x03;
    screen.putImage(5, 0, block, PutAction::Copy);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(screen.pixel(4, y), 1);
        for (int x = 5; x <= 7; ++x) EXPECT_EQ(screen.pixel(x, y), 3);
        EXPECT_EQ(screen.pixel(8, y), 1);
    }
    EXPECT_EQ(screen.pixel(5, 2), 1);
}

// Zero is copied like any other value; it is not transparent.
TEST_F(Graphics, AllZeroBlockBlanksItsRectangle) {
    scramble(5);
    screen.putImage(10, 10, makeBlock(7, 7, [](int, int) { return 0; }), PutAction::Copy);
    for (int y = 10; y < 17; ++y) {
        for (int x = 10; x < 17; ++x) ASSERT_EQ(screen.pixel(x, y), 0);
    }
}

// A shift of one pixel to the right or down already leaves the screen. The refusal must come
// before any drawing, as the unchanged pixels show.
TEST_F(Graphics, FullScreenBlockFitsOnlyAtTheOrigin) {
    const BlockStore full = makeBlock(320, 200, [](int x, int y) { return (x + y) % 4; }, 8004);
    screen.putImage(0, 0, full, PutAction::Copy);
    EXPECT_EQ(screen.pixel(319, 199), (319 + 199) % 4);
    scramble(6);
    const auto before = pixels();
    EXPECT_EQ(failureCode([&] { screen.putImage(1, 0, full, PutAction::Copy); }), 5);
    EXPECT_EQ(failureCode([&] { screen.putImage(0, 1, full, PutAction::Copy); }), 5);
    EXPECT_EQ(pixels(), before);
}

// A block starts with its width in bits and its height, each as two bytes with the low byte first.
// The cases cover bad positions, empty sizes, a header larger than its store, a store without
// memory and an unknown action.
TEST_F(Graphics, PutRefusesBlocksThatCannotBeDrawn) {
    const BlockStore small = makeBlock(4, 4, [](int, int) { return 2; });
    BlockStore emptyWidth = makeBlock(4, 4, [](int, int) { return 2; });
    emptyWidth.bytes()[0] = 1;  // widthBits 1: no whole pixel
    emptyWidth.bytes()[1] = 0;
    BlockStore emptyHeight = makeBlock(4, 4, [](int, int) { return 2; });
    emptyHeight.bytes()[2] = 0;
    BlockStore claimsMore(50);  // a 100-byte store whose header claims a full screen
    // The bytes 0x80 and 0x02 make 640 bits, or 320 pixels; with 200 rows the block would need 4 +
    // 80 * 200 = 16004 bytes.
    claimsMore.bytes()[0] = 0x80;
    claimsMore.bytes()[1] = 0x02;
    claimsMore.bytes()[2] = 200;
    const BlockStore unallocated;
    const auto before = pixels();
    EXPECT_EQ(failureCode([&] { screen.putImage(-1, 0, small, PutAction::Copy); }), 5);
    EXPECT_EQ(failureCode([&] { screen.putImage(0, -1, small, PutAction::Copy); }), 5);
    // The block is 4 pixels wide and high, so 317 + 4 = 321 and 197 + 4 = 201 each pass an edge by
    // one.
    EXPECT_EQ(failureCode([&] { screen.putImage(317, 0, small, PutAction::Copy); }), 5);
    EXPECT_EQ(failureCode([&] { screen.putImage(0, 197, small, PutAction::Copy); }), 5);
    EXPECT_EQ(failureCode([&] { screen.putImage(0, 0, emptyWidth, PutAction::Copy); }), 5);
    EXPECT_EQ(failureCode([&] { screen.putImage(0, 0, emptyHeight, PutAction::Copy); }), 5);
    EXPECT_EQ(failureCode([&] { screen.putImage(0, 0, claimsMore, PutAction::Copy); }), 5);
    EXPECT_EQ(failureCode([&] { screen.putImage(0, 0, unallocated, PutAction::Copy); }), 5);
    EXPECT_EQ(failureCode([&] { screen.putImage(0, 0, small, static_cast<PutAction>(5)); }), 5);
    EXPECT_EQ(pixels(), before);
    // The same block is accepted in the last place where it fits, so the refusals above do not
    // come from the block itself.
    EXPECT_EQ(failureCode([&] { screen.putImage(316, 196, small, PutAction::Copy); }), 0);
}

TEST_F(Graphics, PositionsAreRoundedHalfToEven) {
    const BlockStore dot = makeBlock(1, 1, [](int, int) { return 2; });
    screen.putImage(286.5, 0, dot, PutAction::Copy);
    screen.putImage(287.5, 1, dot, PutAction::Copy);
    screen.putImage(164.5, 2.5, dot, PutAction::Copy);
    EXPECT_EQ(screen.pixel(286, 0), 2);
    EXPECT_EQ(screen.pixel(288, 1), 2);
    EXPECT_EQ(screen.pixel(164, 2), 2);
    // Pixel values are never negative, so a sum of 0 means that all four are blank. These are the
    // places that rounding halves up, or cutting off the fraction, would have hit.
    EXPECT_EQ(screen.pixel(287, 0) + screen.pixel(287, 1) + screen.pixel(165, 2) + screen.pixel(164, 3), 0);
}

TEST_F(Graphics, CaptureDrawnBackAtItsCornerChangesNothing) {
    scramble(7);
    const auto before = pixels();
    // The corners leave remainders 3, 0, 1 and 2 when x is divided by 4, so every alignment within
    // a byte is captured. Both corners are included: each block is 18 by 31 pixels.
    for (const auto& [x, y] : {std::pair{7, 3}, {0, 0}, {1, 50}, {302, 150}}) {
        BlockStore store(400);
        screen.getImage(x, y, x + 17, y + 30, store);
        screen.putImage(x, y, store, PutAction::Copy);
        ASSERT_EQ(pixels(), before) << x << "," << y;
    }
}

TEST_F(Graphics, CaptureShowsTheSamePixelsElsewhere) {
    scramble(8);
    BlockStore store(400);
    screen.getImage(13, 21, 41, 60, store);
    std::vector<int> captured;
    for (int j = 0; j < 40; ++j) {
        for (int i = 0; i < 29; ++i) captured.push_back(screen.pixel(13 + i, 21 + j));
    }
    // The block was taken at x = 13 and is drawn at x = 102, which sit at different positions
    // within a byte, so its bits have to be shifted.
    screen.putImage(102, 80, store, PutAction::Copy);
    for (int j = 0; j < 40; ++j) {
        for (int i = 0; i < 29; ++i) ASSERT_EQ(screen.pixel(102 + i, 80 + j), captured[j * 29 + i]);
    }
}

TEST_F(Graphics, CaptureCornersInEitherOrder) {
    scramble(9);
    BlockStore forward(8004), backward(8004);
    // The filler makes any write behind the block visible. The block takes 16004 of the 16008
    // bytes in the store.
    for (auto& byte : backward.bytes()) byte = 0xAB;
    screen.getImage(0, 0, 319, 199, forward);
    screen.getImage(319, 199, 0, 0, backward);
    const auto a = forward.bytes(), b = backward.bytes();
    EXPECT_EQ(a[0] | (a[1] << 8), 640);
    EXPECT_EQ(a[2] | (a[3] << 8), 200);
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 16004, b.begin()));
    for (std::size_t i = 16004; i < 16008; ++i) EXPECT_EQ(b[i], 0xAB);  // after the block: untouched
    BlockStore mixed(400);
    // Here the first corner is the top right one, so x and y have to be put in order separately.
    screen.getImage(30, 2, 10, 12, mixed);
    BlockStore straight(400);
    screen.getImage(10, 12, 30, 2, straight);
    EXPECT_TRUE(std::equal(mixed.bytes().begin(), mixed.bytes().end(), straight.bytes().begin()));
}

// Five pixels of two bits take 10 bits, so each row fills one byte and the top two bits of a
// second, giving 0xFF and 0xC0. The neighbours on the screen are also 3, so they would show if
// they leaked into the spare bits.
TEST_F(Graphics, FivePixelCaptureClearsTheUnusedBits) {
    screen.putImage(0, 0, makeBlock(320, 200, [](int, int) { return 3; }), PutAction::Copy);
    BlockStore store(10);
    screen.getImage(3, 4, 7, 5, store);
    const auto bytes = store.bytes();
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), 10);
    EXPECT_EQ(bytes[2] | (bytes[3] << 8), 2);
    EXPECT_EQ(bytes[4], 0xFF);
    EXPECT_EQ(bytes[5], 0xC0);
    EXPECT_EQ(bytes[6], 0xFF);
    EXPECT_EQ(bytes[7], 0xC0);
    EXPECT_EQ(bytes[8], 0);  // after the block
}

TEST_F(Graphics, CaptureRefusesSmallStoresAndOffScreenCorners) {
    scramble(10);
    // A 5x5 capture needs 4 + 5 rows of 2 bytes: 14 bytes, 7 words.
    BlockStore tooSmall(6);
    // The filler shows that a refused capture writes nothing, not even the header.
    for (auto& byte : tooSmall.bytes()) byte = 0x5A;
    EXPECT_EQ(failureCode([&] { screen.getImage(0, 0, 4, 4, tooSmall); }), 5);
    for (const auto byte : tooSmall.bytes()) EXPECT_EQ(byte, 0x5A);
    BlockStore exact(7);
    EXPECT_EQ(failureCode([&] { screen.getImage(0, 0, 4, 4, exact); }), 0);
    BlockStore unallocated;
    EXPECT_EQ(failureCode([&] { screen.getImage(0, 0, 1, 1, unallocated); }), 5);
    // This store is large enough for a full screen, so the failures below come from the corners.
    // The last valid ones are x = 319 and y = 199.
    BlockStore big(8004);
    EXPECT_EQ(failureCode([&] { screen.getImage(0, 0, 320, 10, big); }), 5);
    EXPECT_EQ(failureCode([&] { screen.getImage(-1, 0, 10, 10, big); }), 5);
    EXPECT_EQ(failureCode([&] { screen.getImage(0, 0, 10, 200, big); }), 5);
}

TEST_F(Graphics, BlocksNeedTheGraphicsScreen) {
    screen.enterTextScreen();
    BlockStore store(100);
    EXPECT_EQ(failureCode([&] { screen.getImage(0, 0, 3, 3, store); }), 5);
    EXPECT_EQ(failureCode([&] { screen.putImage(0, 0, makeBlock(2, 2, [](int, int) { return 1; }),
                                                PutAction::Copy); }), 5);
}

TEST_F(Graphics, CharacterAtRow25Column40FillsTheLastCell) {
    scramble(11);
    screen.locateCursor(25, 40);
    screen.printText("\x03", false);
    const Glyph& heart = kFont8x8[3];
    for (int y = 192; y < 200; ++y) {
        for (int x = 312; x < 320; ++x) {
            // The highest bit of a font row is its leftmost pixel. Unlit pixels must become 0,
            // which erases the scrambled picture behind the character.
            const bool lit = heart[y - 192] & (0x80 >> (x - 312));
            ASSERT_EQ(screen.pixel(x, y), lit ? 3 : 0) << x << "," << y;
        }
    }
    // Column 41 means that the wrap is still pending; moving on at once would have scrolled the
    // picture.
    EXPECT_EQ(screen.cursorColumn(), 41);  // line full, nothing scrolled
}

TEST_F(Graphics, BlankClearsACellToTheBackground) {
    scramble(12);
    screen.locateCursor(3, 2);
    screen.printText(" ", false);
    for (int y = 16; y < 24; ++y) {
        for (int x = 8; x < 16; ++x) ASSERT_EQ(screen.pixel(x, y), 0);
    }
}

TEST_F(Graphics, ScrollingMovesPixelRows8To191AndKeepsTheStatusLine) {
    scramble(13);
    const auto before = pixels();
    screen.locateCursor(24, 1);
    // The empty text ends its line on row 24, and that alone causes the scroll.
    screen.printText("", true);
    // Text rows 2 to 24 move up by one row of 8 pixels; the freed row 24 becomes blank and row 25
    // stays.
    for (int y = 0; y < 184; ++y) {
        for (int x = 0; x < 320; ++x) ASSERT_EQ(screen.pixel(x, y), before[(y + 8) * 320 + x]);
    }
    for (int y = 184; y < 192; ++y) {
        for (int x = 0; x < 320; ++x) ASSERT_EQ(screen.pixel(x, y), 0);
    }
    for (int y = 192; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) ASSERT_EQ(screen.pixel(x, y), before[y * 320 + x]);
    }
}

TEST_F(Graphics, StatusLineTextThatDoesNotFitScrollsTheScrollArea) {
    screen.locateCursor(1, 1);
    screen.printText("top", false);
    // Twelve characters from column 35 would end at column 46, so the text moves to a new line as
    // a whole instead of being split at column 40.
    screen.locateCursor(25, 35);
    screen.printText("Roll the die", false);
    // "top" has scrolled off; the prompt is on row 24 from column 1.
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 13);
    const auto snap = takeSnapshot(screen);
    EXPECT_EQ(snap.textLines[23].substr(0, 12), "Roll the die");
    EXPECT_EQ(snap.textLines[0], std::string(40, ' '));
}

// Asking for the width already in use is accepted. Column 41 cannot be chosen, although the cursor
// may rest there after a full line.
TEST_F(Graphics, TextWidthStaysFortyOnTheGraphicsScreen) {
    screen.setTextWidth(40);
    EXPECT_EQ(failureCode([&] { screen.setTextWidth(80); }), 5);
    EXPECT_EQ(failureCode([&] { screen.locateCursor(1, 41); }), 5);
}

}  // namespace
}  // namespace bc::test
