// The text screen and the text layer: the fit rule, line ends, scrolling,
// row 25, control codes, cursor placement, widths and colours.
#include <string>

#include "screen_fixture.h"

namespace bc::test {
namespace {

using TextLayer = ScreenFixture;

// Comparing with 80 blanks also fixes that rowText returns the whole row, trailing blanks
// included. Column 80 is read for its attribute because it is the last cell of the row.
TEST_F(TextLayer, StartsAsAnEmpty80ColumnScreen) {
    EXPECT_EQ(screen.mode(), ScreenMode::Text);
    EXPECT_EQ(screen.width(), 80);
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.currentAttribute(), 7);
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(rowText(row), std::string(80, ' '));
        EXPECT_EQ(screen.cell(row, 80).attribute, 7);
    }
}

// Rows and columns count from 1. A cursorColumn of 81 is the line-full state: the last cell is
// written, but the cursor has not yet moved to the next row.
struct FitCase {
    int row, column, length;
    int firstRow, firstColumn;  // where the text's first character lands
    int cursorRow, cursorColumn;
};

class FitRule : public ScreenFixture, public ::testing::WithParamInterface<FitCase> {};

// The first and last characters are marked so that two cells and the cursor prove where the text
// went. A case needs a length of at least 2, because with one character 'S' would overwrite 'E'.
TEST_P(FitRule, StartsALongTextOnTheNextLine) {
    const FitCase c = GetParam();
    screen.locateCursor(c.row, c.column);
    std::string text(c.length, 'x');
    text.back() = 'E';
    text.front() = 'S';
    screen.printText(text, false);
    EXPECT_EQ(screen.cell(c.firstRow, c.firstColumn).character, 'S');
    EXPECT_EQ(screen.cursorRow(), c.cursorRow);
    EXPECT_EQ(screen.cursorColumn(), c.cursorColumn);
    // The last character stands just left of the cursor, also when the cursor is at 81. A case
    // must therefore not end with the cursor in column 1, since this would then read column 0.
    const int lastColumn = screen.cursorColumn() - 1;
    EXPECT_EQ(screen.cell(c.cursorRow, lastColumn).character, 'E');
    // A text moved to the next line must leave nothing behind on the row where the cursor stood.
    if (c.firstRow != c.row) {
        EXPECT_EQ(rowText(c.row), std::string(80, ' '));
    }
}

// From column 3 there are 78 cells left, so 78 characters stay on row 5, while 79 move to row 6
// and end in column 79. A text of 100 fits on no row, but from column 1 it is not moved: 80
// characters fill row 13 and 20 go to row 14, which leaves the cursor at 21.
INSTANTIATE_TEST_SUITE_P(Cases, FitRule,
                         ::testing::Values(FitCase{5, 3, 78, 5, 3, 5, 81},      // fits exactly
                                           FitCase{5, 3, 79, 6, 1, 6, 80},      // one too many
                                           FitCase{13, 1, 100, 13, 1, 14, 21},  // wraps from column 1
                                           FitCase{5, 79, 2, 5, 79, 5, 81}));

TEST_F(TextLayer, LineFullStateWaitsForTheNextCharacter) {
    screen.locateCursor(3, 1);
    screen.printText(std::string(80, 'a'), false);
    EXPECT_EQ(screen.cursorRow(), 3);
    EXPECT_EQ(screen.cursorColumn(), 81);
    EXPECT_EQ(rowText(4), std::string(80, ' '));
    // The pending line change happens now, before the character is written, so 'b' takes the first
    // cell of row 4 and the cursor ends in column 2.
    screen.printText("b", false);
    EXPECT_EQ(screen.cell(4, 1).character, 'b');
    EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST_F(TextLayer, LocateEndsTheLineFullState) {
    screen.printText(std::string(80, 'a'), false);
    // The cursor was at 81. Had the pending line change outlived this call, "z" would land on row
    // 2 instead of in column 80.
    screen.locateCursor(1, 80);
    screen.printText("z", false);
    EXPECT_EQ(screen.cell(1, 80).character, 'z');
    EXPECT_EQ(screen.cell(2, 1).character, ' ');
}

TEST_F(TextLayer, TextEndingInTheLastColumnEndsTheLineOnce) {
    screen.locateCursor(7, 71);
    // Ten characters from column 71 fill the row exactly. The full line and the requested line end
    // must count as one step, to row 8 and not to row 9.
    screen.printText("0123456789", true);
    EXPECT_EQ(screen.cursorRow(), 8);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(TextLayer, CommaAfterANameLandsRightAfterIt) {
    screen.locateCursor(2, 5);
    screen.printText("Ann", false);
    screen.printText(",", true);
    // Column 5 is index 4 in the string. "Ann" takes columns 5 to 7, and the comma, printed by a
    // separate call, takes column 8.
    EXPECT_EQ(rowText(2).substr(4, 4), "Ann,");
    EXPECT_EQ(screen.cursorRow(), 3);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(TextLayer, EmptyTextWithLineEndStillEndsTheLine) {
    screen.locateCursor(4, 9);
    screen.printText("", false);
    EXPECT_EQ(screen.cursorColumn(), 9);
    screen.printText("", true);
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

// Gives each row a letter of its own, so that one look at column 1 tells how far the rows have
// moved: row 1 has 'A', row 24 'X' and row 25 'Y'.
class Scrolling : public ScreenFixture {
protected:
    // Row r holds the letter 'A' + r - 1 in its first cell.
    void SetUp() override {
        for (int row = 1; row <= 25; ++row) {
            screen.locateCursor(row, 1);
            screen.printText(std::string(1, static_cast<char>('A' + row - 1)), false);
        }
        // Set after the letters are written, so that they keep attribute 7 and the blanks a scroll
        // brings in can be told from them by 0x1E (background 1, foreground 14).
        screen.setTextColors(14, 1);
    }
    void expectScrolledOnce() {
        // After one scroll a row shows the letter of the row below it: row 1 has 'B' and row 23
        // has 'X'. A second scroll would fail here.
        for (int row = 1; row <= 23; ++row) EXPECT_EQ(screen.cell(row, 1).character, 'A' + row) << row;
        EXPECT_EQ(rowText(24), std::string(80, ' '));
        EXPECT_EQ(screen.cell(24, 1).attribute, 0x1E);  // blanks in the current attribute
        EXPECT_EQ(screen.cell(25, 1).character, 'Y');
        EXPECT_EQ(screen.cell(25, 1).attribute, 7);
        EXPECT_EQ(screen.cursorRow(), 24);
        EXPECT_EQ(screen.cursorColumn(), 1);
    }
};

TEST_F(Scrolling, LineEndOnRow24ScrollsRows1To24) {
    screen.locateCursor(24, 5);
    screen.printText("", true);
    expectScrolledOnce();
}

TEST_F(Scrolling, LineEndOnRow25ScrollsAndKeepsRow25) {
    screen.locateCursor(25, 5);
    screen.printText("", true);
    expectScrolledOnce();
}

TEST_F(Scrolling, TextTooLongForRow25IsWrittenFromRow24) {
    // Columns 75 to 80 offer six cells for eight characters. The text is not split: rows 1 to 24
    // scroll once and it starts on row 24, with the old row 24 now on row 23.
    screen.locateCursor(25, 75);
    screen.printText("too long", false);
    EXPECT_EQ(rowText(24).substr(0, 8), "too long");
    EXPECT_EQ(screen.cell(23, 1).character, 'X');
    EXPECT_EQ(screen.cell(25, 1).character, 'Y');
}

TEST_F(Scrolling, BlankInTheLastCellOfRow25FillsItWithoutScrolling) {
    screen.locateCursor(25, 80);
    screen.printText(" ", false);
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 81);
    EXPECT_EQ(screen.cell(1, 1).character, 'A');
    // Only this next character makes the rows scroll. It goes to row 24, and 'B' in row 1 shows a
    // single scroll.
    screen.printText("q", false);  // in the line-full state on row 25
    EXPECT_EQ(screen.cell(24, 1).character, 'q');
    EXPECT_EQ(screen.cell(1, 1).character, 'B');
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct ControlCase {
    const char* name;
    int code;
    int row, column;
    int cursorRow, cursorColumn;
};

class ControlCode : public ScreenFixture, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlCode, MovesTheCursor) {
    const ControlCase c = GetParam();
    screen.locateCursor(c.row, c.column);
    screen.printText(std::string(1, static_cast<char>(c.code)), false);
    EXPECT_EQ(screen.cursorRow(), c.cursorRow);
    EXPECT_EQ(screen.cursorColumn(), c.cursorColumn);
}

// Tab stops are eight columns apart: 1 and 8 lead to 9, 9 leads on to 17, and 79 runs to the
// line-full column 81. The cursor moves treat rows 24 and 25 as edges: Right at column 80 and Down
// stay where they are, and on row 25 Up and Left from column 1 stay too. Codes 8, 3 and 27 advance
// one column like any printed character.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlCode,
    ::testing::Values(ControlCase{"BellStays", 7, 5, 7, 5, 7},
                      ControlCase{"TabToNine", 9, 5, 1, 5, 9},
                      ControlCase{"TabFromEight", 9, 5, 8, 5, 9},
                      ControlCase{"TabAtLeastOne", 9, 5, 9, 5, 17},
                      ControlCase{"TabToLineFull", 9, 5, 79, 5, 81},
                      ControlCase{"LineFeed", 10, 5, 7, 6, 1},
                      ControlCase{"Return", 13, 5, 7, 6, 1},
                      ControlCase{"ReturnOnRow25", 13, 25, 7, 24, 1},
                      ControlCase{"Home", 11, 5, 7, 1, 1},
                      ControlCase{"Clear", 12, 25, 7, 1, 1},
                      ControlCase{"Right", 28, 5, 7, 5, 8},
                      ControlCase{"RightWraps", 28, 5, 80, 6, 1},
                      ControlCase{"RightStaysOnRow24", 28, 24, 80, 24, 80},
                      ControlCase{"RightStaysOnRow25", 28, 25, 80, 25, 80},
                      ControlCase{"Left", 29, 5, 7, 5, 6},
                      ControlCase{"LeftWraps", 29, 5, 1, 4, 80},
                      ControlCase{"LeftStaysOnRow1", 29, 1, 1, 1, 1},
                      ControlCase{"LeftStaysOnRow25", 29, 25, 1, 25, 1},
                      ControlCase{"Up", 30, 5, 7, 4, 7},
                      ControlCase{"UpStaysOnRow1", 30, 1, 7, 1, 7},
                      ControlCase{"UpStaysOnRow25", 30, 25, 7, 25, 7},
                      ControlCase{"Down", 31, 5, 7, 6, 7},
                      ControlCase{"DownStaysOnRow24", 31, 24, 7, 24, 7},
                      ControlCase{"DownStaysOnRow25", 31, 25, 7, 25, 7},
                      ControlCase{"BackspaceIsAGlyph", 8, 5, 7, 5, 8},
                      ControlCase{"HeartIsAGlyph", 3, 5, 7, 5, 8},
                      ControlCase{"EscapeIsAGlyph", 27, 5, 7, 5, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayer, GlyphCodesAreWrittenAsCharacters) {
    screen.locateCursor(5, 7);
    screen.printText("\x08\x03\x1B\x7F\xFF", false);
    EXPECT_EQ(rowText(5).substr(6, 5), "\x08\x03\x1B\x7F\xFF");
}

TEST_F(TextLayer, BellSoundsWithoutWriting) {
    screen.locateCursor(5, 7);
    screen.printText("a\ab\a", false);
    EXPECT_EQ(bells, 2);
    // The two letters stand side by side and a blank follows, so neither bell took up a cell.
    EXPECT_EQ(rowText(5).substr(6, 3), "ab ");
}

TEST_F(TextLayer, TabWritesBlanksInTheCurrentAttribute) {
    screen.printText("abcdefghijk", false);
    screen.setTextColors(1, 7);
    screen.locateCursor(1, 3);
    screen.printText("\t", false);
    // From column 3 the tab overwrites columns 3 to 8 with six blanks and stops at column 9, whose
    // 'i' keeps its old attribute.
    EXPECT_EQ(rowText(1).substr(0, 11), "ab      ijk");
    EXPECT_EQ(screen.cell(1, 3).attribute, 0x71);
    EXPECT_EQ(screen.cell(1, 9).attribute, 7);
}

TEST_F(TextLayer, FormFeedClearsRows1To24Only) {
    screen.locateCursor(24, 1);
    screen.printText("keep out", false);
    screen.locateCursor(25, 1);
    screen.printText("status", false);
    screen.setTextColors(0, 7);
    // Sent while the cursor is on row 25, which still must not be cleared.
    screen.printText("\f", false);
    EXPECT_EQ(rowText(24), std::string(80, ' '));
    EXPECT_EQ(screen.cell(24, 1).attribute, 0x70);
    EXPECT_EQ(rowText(25).substr(0, 6), "status");
}

TEST_F(TextLayer, LocateAcceptsTheGridAndRefusesOutside) {
    screen.locateCursor(25, 80);
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 80);
    for (const auto& [row, column] : {std::pair{26, 1}, {0, 1}, {1, 0}, {1, 81}, {-1, -1}}) {
        // Copied: Clang before 16 cannot capture a structured binding in a lambda.
        const int r = row, c = column;
        EXPECT_EQ(failureCode([&] { screen.locateCursor(r, c); }), 5) << row << "," << column;
    }
    // The refused calls have left the cursor where the last valid one put it.
    EXPECT_EQ(screen.cursorRow(), 25);
    screen.setTextWidth(40);
    // The column limit follows the current width, so 41 is already outside.
    EXPECT_EQ(failureCode([&] { screen.locateCursor(1, 41); }), 5);
}

TEST_F(TextLayer, TextColorsMakeTheAttribute) {
    struct Case { int foreground, background, attribute; };
    // The foreground's low four bits form the low digit, the background's low three bits go above
    // them, and a foreground of 16 or more sets the top bit. For 20 and 9 that is 4 + 0x10 + 0x80
    // = 0x94.
    for (const Case c : {Case{9, 7, 0x79}, {12, 7, 0x7C}, {0, 7, 0x70}, {1, 7, 0x71}, {13, 7, 0x7D},
                         {11, 7, 0x7B}, {20, 9, 0x94}, {31, 15, 0xFF}}) {
        screen.setTextColors(c.foreground, c.background);
        EXPECT_EQ(screen.currentAttribute(), c.attribute) << c.foreground << "," << c.background;
    }
    for (const auto& [f, b] : {std::pair{32, 0}, {0, 16}, {-1, 0}, {0, -1}}) {
        const int foreground = f, background = b;
        EXPECT_EQ(failureCode([&] { screen.setTextColors(foreground, background); }), 5);
    }
    // Refused colours change nothing: the value is still that of the last accepted pair, 31 and
    // 15.
    EXPECT_EQ(screen.currentAttribute(), 0xFF);
}

TEST_F(TextLayer, ColoursApplyToNewCharactersOnly) {
    screen.printText("old", false);
    screen.setTextColors(12, 7);
    screen.printText("new", false);
    EXPECT_EQ(screen.cell(1, 1).attribute, 7);
    EXPECT_EQ(screen.cell(1, 4).attribute, 0x7C);
}

TEST_F(TextLayer, EnteringFromTheGraphicsScreenGives40ColumnsThen80) {
    screen.enterGraphicsScreen();
    screen.enterTextScreen();
    EXPECT_EQ(screen.mode(), ScreenMode::Text);
    EXPECT_EQ(screen.width(), 40);
    // Moves the cursor off the corner, so that its return to 1,1 below can only come from the
    // width change.
    screen.locateCursor(3, 3);
    screen.setTextWidth(80);
    EXPECT_EQ(screen.width(), 80);
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.currentAttribute(), 7);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowText(row), std::string(80, ' '));
    const std::string lines = trace.str();
    EXPECT_NE(lines.find("screen graphics\n"), std::string::npos);
    // These two checks must stop the test on failure: npos is the largest value, so a missing
    // "screen text 80" would let the order check below pass.
    ASSERT_NE(lines.find("screen text 40\n"), std::string::npos);
    ASSERT_NE(lines.find("screen text 80\n"), std::string::npos);
    EXPECT_LT(lines.find("screen text 40"), lines.find("screen text 80"));
}

TEST_F(TextLayer, EnteringTheShownTextScreenChangesNothing) {
    screen.setTextColors(11, 7);
    screen.printText("question", false);
    // Empties the trace, so that anything found in it later comes from the two calls that follow.
    trace.str("");
    screen.enterTextScreen();
    screen.setTextWidth(80);
    EXPECT_EQ(rowText(1).substr(0, 8), "question");
    EXPECT_EQ(screen.cursorColumn(), 9);
    EXPECT_EQ(screen.currentAttribute(), 0x7B);
    EXPECT_EQ(trace.str(), "");
    // Unlike a form feed, this call reaches row 25 as well: its cells take on attribute 0x7B too.
    screen.clearTextArea();
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(rowText(row), std::string(80, ' '));
        for (int column = 1; column <= 80; ++column) ASSERT_EQ(screen.cell(row, column).attribute, 0x7B);
    }
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(TextLayer, WidthChangeClearsButKeepsTheAttribute) {
    screen.setTextColors(13, 7);
    screen.printText("gone", false);
    screen.setTextWidth(40);
    EXPECT_EQ(screen.width(), 40);
    EXPECT_EQ(rowText(1), std::string(40, ' '));
    // The cleared cells get attribute 7, not the current 0x7D, which is kept for later output.
    EXPECT_EQ(screen.cell(1, 1).attribute, 7);
    EXPECT_EQ(screen.currentAttribute(), 0x7D);
    EXPECT_NE(trace.str().find("screen text 40"), std::string::npos);
    EXPECT_EQ(failureCode([&] { screen.setTextWidth(60); }), 5);
}

TEST_F(TextLayer, FortyColumnCellsUseTheFortyColumnLayout) {
    screen.setTextWidth(40);
    screen.locateCursor(2, 1);
    screen.printText("Q", false);
    // A cell takes two bytes, so with 40 columns row 2 starts at byte 80; in the 80-column layout
    // it would start at 160.
    EXPECT_EQ(screen.displayByte(2 * 40), 'Q');
    screen.locateCursor(1, 40);
    screen.printText("ab", false);  // does not fit: starts on row 2
    EXPECT_EQ(screen.cell(2, 1).character, 'a');
}

}  // namespace
}  // namespace bc::test
