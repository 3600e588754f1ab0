// What the host shows: rendered frames, the entry cursor, snapshots, the
// font and the code page table.
#include <set>

#include "pc/code_page_437.h"
#include "pc/font_8x8.h"
#include "screen_fixture.h"

namespace bc::test {
namespace {

using View = ScreenFixture;

// The frame pixel of glyph pixel (i, line) in text cell (row, column).
std::uint32_t cellPixel(const Frame& frame, int row, int column, int i, int line) {
    return frame.pixels[static_cast<std::size_t>((row - 1) * 8 + line) * frame.width + (column - 1) * 8 + i];
}

// The highest bit is the leftmost pixel: i = 0 tests 0x80 and i = 7 tests 0x01.
bool glyphLit(std::uint8_t code, int i, int line) { return kFont8x8[code][line] & (0x80 >> i); }

// Yellow on blue is expected for each pixel of the printed cell, while its neighbour in column 6
// keeps the black background, so colours belong to cells and not to the screen. With 40 columns
// the cells stay 8 pixels wide and the frame narrows to 320.
TEST_F(View, TextScreenRendersCellsInTheirColours) {
    screen.setTextColors(14, 1);
    screen.locateCursor(3, 5);
    screen.printText("A", false);
    Frame frame;
    screen.render(frame, {});
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 200);
    EXPECT_EQ(frame.border, 0x000000u);
    for (int line = 0; line < 8; ++line) {
        for (int i = 0; i < 8; ++i) {
            ASSERT_EQ(cellPixel(frame, 3, 5, i, line), glyphLit('A', i, line) ? 0xFFFF55u : 0x0000AAu);
        }
    }
    EXPECT_EQ(cellPixel(frame, 3, 6, 0, 0), 0x000000u);
    screen.setTextWidth(40);
    screen.render(frame, {});
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.pixels.size(), 320u * 200u);
}

TEST_F(View, BlinkingCharactersHideInTheirInvisiblePhase) {
    screen.setTextColors(16 + 15, 4);  // blinking white on red
    screen.printText("\x03", false);
    Frame shown, hidden;
    // The first option shows or hides blinking characters, the second is the phase of the entry
    // cursor. The same screen is rendered in both phases without a change in between.
    screen.render(shown, RenderOptions{true, false});
    screen.render(hidden, RenderOptions{false, false});
    int lit = 0;
    for (int line = 0; line < 8; ++line) {
        for (int i = 0; i < 8; ++i) {
            lit += cellPixel(shown, 1, 1, i, line) == 0xFFFFFFu;
            ASSERT_EQ(cellPixel(hidden, 1, 1, i, line), 0xAA0000u);
        }
    }
    // Without this check a glyph that is never drawn would pass, since the hidden frame is all
    // background anyway.
    EXPECT_GT(lit, 0);
}

// The cursor shows in the foreground colour of the cell it stands on.
TEST_F(View, EntryCursorIsAnUnderlineLargerInInsertMode) {
    // The cell holds a space on black, so a lit pixel in it can only come from the cursor.
    // Printing moves the cursor on, hence the second locateCursor to return to the cell.
    screen.setTextColors(12, 0);
    screen.locateCursor(4, 10);
    screen.printText(" ", false);
    screen.locateCursor(4, 10);
    // Showing the cursor changes the picture without changing a cell, and it still has to move the
    // generation number.
    const auto before = screen.generation();
    screen.showEntryCursor(false);
    EXPECT_NE(screen.generation(), before);
    Frame frame;
    screen.render(frame, RenderOptions{true, false});
    EXPECT_EQ(cellPixel(frame, 4, 10, 0, 7), 0x000000u);  // not while the cursor phase is off
    screen.render(frame, RenderOptions{true, true});
    for (int line = 0; line < 8; ++line) {
        EXPECT_EQ(cellPixel(frame, 4, 10, 3, line), line >= 6 ? 0xFF5555u : 0x000000u) << line;
    }
    screen.showEntryCursor(true);
    screen.render(frame, RenderOptions{true, true});
    EXPECT_EQ(cellPixel(frame, 4, 10, 3, 4), 0xFF5555u);
    EXPECT_EQ(cellPixel(frame, 4, 10, 3, 3), 0x000000u);
    screen.hideEntryCursor();
    screen.render(frame, RenderOptions{true, true});
    EXPECT_EQ(cellPixel(frame, 4, 10, 3, 7), 0x000000u);
}

// The block puts the values 0 to 3 side by side in the first four pixels. Value 0 and the border
// take the background colour, and the others take fixed cyan, magenta and light grey.
TEST_F(View, GraphicsScreenRendersThroughTheColourSetting) {
    screen.enterGraphicsScreen();
    screen.putImage(0, 0, makeBlock(4, 1, [](int i, int) { return i; }), PutAction::Copy);
    screen.setBackgroundColor(1);
    Frame frame;
    screen.render(frame, {});
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 200);
    EXPECT_EQ(frame.border, 0x0000AAu);
    EXPECT_EQ(frame.pixels[0], 0x0000AAu);
    EXPECT_EQ(frame.pixels[1], 0x00AAAAu);
    EXPECT_EQ(frame.pixels[2], 0xAA00AAu);
    EXPECT_EQ(frame.pixels[3], 0xAAAAAAu);
    // Setting 8 turns the other three colours to their bright forms. The block is not drawn again:
    // pixels keep their values, and colours are chosen when the frame is rendered.
    screen.setBackgroundColor(8);
    screen.render(frame, {});
    EXPECT_EQ(frame.pixels[1], 0x55FFFFu);
    EXPECT_EQ(frame.pixels[2], 0xFF55FFu);
    EXPECT_EQ(frame.pixels[3], 0xFFFFFFu);
}

// Each step must really alter the picture for its check to mean something, so their order matters:
// width 40 follows 80, and the text screen is entered from the graphics screen.
TEST_F(View, GenerationMovesWithEveryVisibleChange) {
    std::set<std::uint64_t> seen{screen.generation()};
    const auto changes = [&](const char* what) {
        // The insert fails if the number has been seen at any earlier step, not just the last one,
        // so a generation that returns to an old value is caught as well.
        EXPECT_TRUE(seen.insert(screen.generation()).second) << what;
    };
    screen.printText("x", false);
    changes("printText");
    screen.clearTextArea();
    changes("clearTextArea");
    const std::vector<std::uint8_t> cell = {'y', 7};
    screen.writeDisplayMemory(0, cell);
    changes("writeDisplayMemory");
    screen.setTextWidth(40);
    changes("setTextWidth");
    screen.enterGraphicsScreen();
    changes("enterGraphicsScreen");
    screen.setBackgroundColor(3);
    changes("setBackgroundColor");
    screen.putImage(0, 0, makeBlock(2, 2, [](int, int) { return 1; }), PutAction::Copy);
    changes("putImage");
    screen.enterTextScreen();
    changes("enterTextScreen");
}

// The seven characters fill columns 1 to 7. Offset 20 is column 11, at two bytes a cell, and the
// character 0 written there reads as a space, so the rest of the line is 73 spaces. Attribute
// lines have two hex digits a cell: positions 14 to 19 are the untouched columns 8 to 10, and 20
// and 21 are column 11.
TEST_F(View, TextSnapshotShowsCodePage437AndAttributes) {
    screen.setTextColors(9, 7);
    screen.printText(std::string("\x03\x01 \x7F\x82\xC9\xCD", 7), false);
    screen.writeDisplayMemory(20, std::vector<std::uint8_t>{0, 0x1F});
    const ScreenSnapshot snap = takeSnapshot(screen);
    EXPECT_FALSE(snap.graphics);
    EXPECT_EQ(snap.columns, 80);
    ASSERT_EQ(snap.textLines.size(), 25u);
    ASSERT_EQ(snap.attrLines.size(), 25u);
    EXPECT_TRUE(snap.pixelLines.empty());
    EXPECT_EQ(snap.textLines[0], "♥☺ ⌂é╔═" + std::string(73, ' '));
    EXPECT_EQ(snap.attrLines[0].substr(0, 14), "79797979797979");
    EXPECT_EQ(snap.attrLines[0].substr(14, 6), "070707");
    EXPECT_EQ(snap.attrLines[0].substr(20, 2), "1F");
    EXPECT_EQ(snap.attrLines[0].size(), 160u);
}

TEST_F(View, GraphicsSnapshotReadsTextBackFromThePixels) {
    screen.enterGraphicsScreen();
    screen.setBackgroundColor(8);
    screen.locateCursor(25, 1);
    screen.printText("Ann, roll the die \x03", false);
    screen.locateCursor(3, 38);
    screen.printText("\xC9\xCD!", false);
    screen.putImage(16, 32, makeBlock(8, 8, [](int, int) { return 1; }), PutAction::Copy);  // no glyph
    screen.putImage(24, 32, makeBlock(8, 8, [](int i, int j) { return i == j ? 3 : 0; }), PutAction::Copy);
    const ScreenSnapshot snap = takeSnapshot(screen);
    EXPECT_TRUE(snap.graphics);
    EXPECT_EQ(snap.columns, 40);
    ASSERT_EQ(snap.textLines.size(), 25u);
    EXPECT_TRUE(snap.attrLines.empty());
    EXPECT_EQ(snap.textLines[24], "Ann, roll the die ♥" + std::string(21, ' '));
    EXPECT_EQ(snap.textLines[2], std::string(37, ' ') + "╔═!");
    EXPECT_EQ(snap.textLines[4], "  ��" + std::string(36, ' '));
    ASSERT_EQ(snap.pixelLines.size(), 200u);
    EXPECT_EQ(snap.pixelLines[32].substr(16, 8), "11111111");
    EXPECT_EQ(snap.pixelLines[199].size(), 320u);
}

// Text is read back from pixels on the graphics screen, and two codes with one glyph could not be
// told apart there. Codes 0, 32 and 255 are the only blanks; they share the empty glyph, so they
// stay out of the set.
TEST(Font, EveryMarkHasItsOwnGlyph) {
    std::set<Glyph> glyphs;
    for (int code = 0; code < 256; ++code) {
        const bool blank = code == 0 || code == 32 || code == 255;
        const Glyph& glyph = kFont8x8[code];
        EXPECT_EQ(glyph == Glyph{}, blank) << code;
        if (!blank) {
            EXPECT_TRUE(glyphs.insert(glyph).second) << "code " << code << " repeats another glyph";
        }
    }
}

// Each byte is a line from the top down: 0x6C lights pixels 1, 2, 4 and 5 for the two lobes, and
// 0x10 lights pixel 3 for the point.
TEST(Font, HeartIsAHeart) {
    const Glyph heart = {0x6C, 0xFE, 0xFE, 0xFE, 0x7C, 0x38, 0x10, 0x00};
    EXPECT_EQ(kFont8x8[3], heart);
}

// All 256 codes need distinct characters, or the way back could not return the code it started
// from. Codes 32 to 126 equal ASCII; 3 and 127 stand for symbols, not control characters.
TEST(CodePage437, MapsEveryCodeBothWays) {
    std::set<char32_t> characters;
    for (int code = 0; code < 256; ++code) {
        const char32_t c = cp437ToUnicode(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(characters.insert(c).second) << code;
        EXPECT_EQ(unicodeToCp437(c), std::optional<std::uint8_t>(code)) << code;
    }
    for (int code = 32; code < 127; ++code) EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(code)), char32_t(code));
    EXPECT_EQ(cp437ToUnicode(3), U'♥');
    EXPECT_EQ(cp437ToUnicode(127), U'⌂');
    EXPECT_EQ(cp437ToUnicode(0xE1), U'ß');
    EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
    // The tab character has no code, so the character that code 9 maps to is not U+0009, and
    // callers must expect an empty result.
    EXPECT_EQ(unicodeToCp437(U'\t'), std::nullopt);
}

// The four characters take one, two, three and four bytes in UTF-8, so each encoded length is
// covered, and appending them to one string shows that earlier text is kept.
TEST(CodePage437, WritesUtf8) {
    std::string text;
    for (const char32_t c : {U'A', U'é', U'♥', U'\U0001F600'}) appendUtf8(text, c);
    EXPECT_EQ(text, "Aé♥\U0001F600");
}

}  // namespace
}  // namespace bc::test
