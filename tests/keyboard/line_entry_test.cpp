// The line entry: prompt, editing keys, echo on the screen, "Redo from
// start", Ctrl+C, and the help key during an entry.
#include "platform/keyboard/line_entry.h"

#include <gtest/gtest.h>

#include "hosts/headless/virtual_host.h"
#include "pc/key_names.h"
#include "platform/core/errors.h"

namespace bc {
namespace {

// Thrown by the test handler, as the game's handler throws to its target.
struct LeftHelp {};

// A line entry on a headless host, with a count of the bell's rings. Keys are scripted before the
// entry is called, because the host hands them over while the keyboard waits; a script without its
// <Enter> would leave the entry waiting.
class LineEntryTest : public ::testing::Test {
protected:
    LineEntryTest() { host.attachKeys(&keyboard); }

    // Scripts the presses of `script`: its characters are typed, and a key
    // name in angle brackets is pressed ("ab<Left>c<Enter>").
    void keys(std::string_view script) {
        while (!script.empty()) {
            if (script.front() == '<') {
                const std::size_t close = script.find('>', 1);
                // In a helper an ASSERT leaves keys() but not the test, which then goes on with
                // the presses scripted so far.
                ASSERT_NE(close, std::string_view::npos) << script;
                const std::string name(script.substr(1, close - 1));
                const std::optional<KeyPress> press = keyPressFromName(name);
                ASSERT_TRUE(press.has_value()) << name;
                host.pressKey(*press, name);
                script.remove_prefix(close + 1);
            } else {
                const auto code = static_cast<std::uint8_t>(script.front());
                host.pressKey(KeyPress{KeyPress::Kind::Character, code, false}, std::string(1, script.front()));
                script.remove_prefix(1);
            }
        }
    }

    // One text row without its trailing blanks.
    std::string row(int number) const {
        std::string text;
        for (int column = 1; column <= screen.width(); ++column) {
            text.push_back(static_cast<char>(screen.cell(number, column).character));
        }
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
        // is erased and the row reads as "".
        return text.erase(text.find_last_not_of(' ') + 1);
    }

    // Moves the cursor as it writes, so the tests place the cursor after their last fillRow.
    void fillRow(int number, std::string_view text) {
        screen.locateCursor(number, 1);
        screen.printText(text, false);
    }

    std::pair<int, int> cursor() const { return {screen.cursorRow(), screen.cursorColumn()}; }

    // Members are built in this order and destroyed in reverse. The screen and the keyboard are
    // given the host, and the entry is given both, so each stands below what it uses.
    VirtualHost host;
    int bells = 0;
    Screen screen{host, [] {}};
    Keyboard keyboard{host};
    LineEntry entry{screen, keyboard, [this] { ++bells; }};
};

// A script and the line it must leave. Cases that omit the ring count also check that no key rang.
struct EditCase {
    std::string_view name;
    std::string_view script;
    std::string_view text;
    int bells = 0;
};

std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.name; }

class EditingKeyTest : public LineEntryTest, public ::testing::WithParamInterface<EditCase> {};

// The prompt is empty and nothing was written before, so row 1 holds the entered text alone, and
// one string serves for both the result and the screen.
TEST_P(EditingKeyTest, GivesTheText) {
    keys(GetParam().script);
    EXPECT_EQ(entry.inputText(""), GetParam().text);
    EXPECT_EQ(bells, GetParam().bells);
    // What the screen shows is the line as typed.
    EXPECT_EQ(row(1), GetParam().text);
}

// Typing overwrites until Ins or Ctrl+R turns insert on, and Left turns it off: in
// "abc<Home><Ins>X<Left>Y" X makes Xabc, then Y replaces the X. In overwrite mode Tab blanks what
// it passes: from position 1 of abcdefghij it writes 7 blanks up to position 8, where X replaces
// i. Word jumps stop on a word's first letter, or at the line's start or end when no word is left.
// The literal "\x1A" "b" is split because b would otherwise be read as a hex digit.
INSTANTIATE_TEST_SUITE_P(Keys, EditingKeyTest, ::testing::Values(
    EditCase{"Typed", "Ann<Enter>", "Ann"},
    EditCase{"OverwriteReplaces", "abc<Home>X<Enter>", "Xbc"},
    EditCase{"OverwriteExtendsAtTheEnd", "abc<Left>XYZ<Enter>", "abXYZ"},
    EditCase{"InsertInserts", "abc<Home><Ins>XY<Enter>", "XYabc"},
    EditCase{"CtrlRTogglesInsert", "abc<Home><Ctrl+R>X<Ctrl+R>Y<Enter>", "XYbc"},
    EditCase{"LeftEndsInsert", "abc<Home><Ins>X<Left>Y<Enter>", "Yabc"},
    EditCase{"BackspaceKeepsInsert", "abc<Left><Ins><Backspace>XY<Enter>", "aXYc"},
    EditCase{"TabKeepsInsert", "ab<Home><Right><Ins><Tab>X<Enter>", "a       Xb"},
    EditCase{"CtrlTKeepsInsert", "abc<Home><Ins><Ctrl+T>X<Enter>", "Xabc"},
    EditCase{"CtrlJEndsInsert", "abc<Home><Ins><Ctrl+J>X<Enter>", "Xbc"},
    EditCase{"Backspace", "abc<Backspace><Enter>", "ab"},
    EditCase{"BackspaceInTheMiddle", "abc<Left><Backspace><Enter>", "ac"},
    EditCase{"BackspaceAtTheStart", "abc<Home><Backspace><Enter>", "bc"},
    EditCase{"BackspaceOnNothing", "<Backspace><Backspace>a<Enter>", "a"},
    EditCase{"Del", "abc<Home><Right><Del><Enter>", "ac"},
    EditCase{"DelAtTheEnd", "abc<Del><Enter>", "abc"},
    EditCase{"LeftAtTheStart", "<Left>a<Enter>", "a"},
    EditCase{"RightAtTheEndAppendsABlank", "ab<Right><Right>c<Enter>", "ab  c"},
    EditCase{"RightWithinTheText", "abc<Home><Right>X<Enter>", "aXc"},
    EditCase{"CtrlBracketsMoveLeftAndRight", "abc<Ctrl+]><Ctrl+]>X<Ctrl+\\>Y<Enter>", "aXcY"},
    EditCase{"HomeAndEnd", "bc<Home>a<End>d<Enter>", "acd"},
    EditCase{"CtrlKAndCtrlN", "abc<Ctrl+K>X<Ctrl+N>Y<Enter>", "XbcY"},
    EditCase{"CtrlLeftToThePreviousWord", "one two three<Ctrl+Left>X<Enter>", "one two Xhree"},
    EditCase{"CtrlLeftTwice", "one. two three<Ctrl+Left><Ctrl+Left><Ctrl+Left>X<Enter>", "Xne. two three"},
    EditCase{"CtrlLeftWithoutWord", "  --<Ctrl+Left>X<Enter>", "X --"},
    EditCase{"CtrlRightToTheNextWord", "one two<Home><Ctrl+Right>X<Enter>", "one Xwo"},
    EditCase{"CtrlRightOverPunctuation", "a.-b<Home><Ctrl+Right>X<Enter>", "a.-X"},
    EditCase{"CtrlRightWithoutWord", "ab<Home><Ctrl+Right>X<Enter>", "abX"},
    EditCase{"CtrlBAndCtrlF", "one two three<Ctrl+B><Ctrl+B>X<Ctrl+F>Y<Enter>", "one Xwo Yhree"},
    EditCase{"CtrlEndCutsTheRest", "abcdef<Home><Right><Right><Ctrl+End>X<Enter>", "abX"},
    EditCase{"CtrlE", "abcdef<Left><Left><Ctrl+E><Enter>", "abcd"},
    EditCase{"EscClearsAndGoesOn", "abc<Esc>xy<Enter>", "xy"},
    EditCase{"CtrlUClears", "abc<Ctrl+U>z<Enter>", "z"},
    EditCase{"TabToTheNextMultipleOfEight", "ab<Tab>c<Enter>", "ab      c"},
    EditCase{"TabFromAMultipleOfEight", "abcdefgh<Tab>c<Enter>", "abcdefgh        c"},
    EditCase{"TabOverwrites", "abcdefghij<Home><Right><Tab>X<Enter>", "a       Xj"},
    EditCase{"CtrlJAndCtrlTWriteNothing", "a<Ctrl+J>b<Ctrl+T>c<Enter>", "abc"},
    EditCase{"OtherCtrlCharactersAreEntered", "a<Ctrl+A><Ctrl+D><Ctrl+Z>b<Enter>", "a\x01\x04\x1A" "b"},
    EditCase{"FunctionKeysIgnored", "a<F1><F2><F10><F11><F12>b<Enter>", "ab"},
    EditCase{"KeysWithoutCodeIgnored", "a<Ctrl+Up><Alt+Enter><Shift>b<Enter>", "ab"},
    EditCase{"CursorKeysWithoutRoleRing", "a<Up><Down><PgUp><PgDn><Ctrl+Home><Ctrl+PgUp><Ctrl+PgDn>b<Enter>", "ab", 7},
    EditCase{"ModifiedKeysRing", "a<Shift+Tab><Alt+X><Alt+1><Shift+F2><Ctrl+F12><Ctrl+2>b<Enter>", "ab", 6},
    EditCase{"CtrlCharactersRing", "a<Ctrl+G><Ctrl+L><Ctrl+6><Ctrl+->b<Enter>", "ab", 4},
    EditCase{"EnterInTheMiddle", "abc<Home><Enter>", "abc"}));

TEST_F(LineEntryTest, ALineHoldsAtMost255Characters) {
    const std::string full(kMaxLineLength, 'x');
    keys(full + "y<Right><Home><Ins>z<Tab><End><Tab><Backspace>w<Enter>");
    const std::string text = entry.inputText("");
    EXPECT_EQ(bells, 5);  // y, Right at the end, z and Tab inserted, Tab at the end
    // The refused keys changed nothing, so Backspace leaves 254 characters and w brings the line
    // back to 255.
    EXPECT_EQ(text, full.substr(1) + "w");
}

TEST_F(LineEntryTest, OverwritingAFullLineIsAllowed) {
    keys(std::string(kMaxLineLength, 'x') + "<Home>ab<Tab><Enter>");
    // Tab at position 2 writes 6 blanks up to position 8, so 2 + 6 + 247 characters keep the
    // length at 255.
    EXPECT_EQ(entry.inputText(""), "ab      " + std::string(kMaxLineLength - 8, 'x'));
    EXPECT_EQ(bells, 0);
}

TEST_F(LineEntryTest, PromptAndEchoStandAtTheCursor) {
    fillRow(6, "old contents of the next row");
    screen.locateCursor(5, 3);
    keys("abcd<Home><Del><Ins>Z<Enter>");
    // The text starts in column 9, after two blank columns and the six characters of the prompt.
    // Enter moves to row 6 without clearing it.
    EXPECT_EQ(entry.inputText("Name? "), "Zbcd");
    EXPECT_EQ(row(5), "  Name? Zbcd");  // the deleted letter's cell is blank again
    EXPECT_EQ(row(6), "old contents of the next row");
    EXPECT_EQ(cursor(), std::make_pair(6, 1));
}

TEST_F(LineEntryTest, TheTextCursorFollowsTheEditPosition) {
    screen.locateCursor(3, 10);
    std::vector<std::pair<int, int>> seen;
    // host.call puts a callback between the scripted presses, so the cursor is read in the middle
    // of the entry, not when look() is called. It writes to `seen` by reference, which therefore
    // has to outlive inputText.
    const auto look = [&] { host.call([&] { seen.push_back(cursor()); }); };
    look();
    keys("abc");
    look();
    keys("<Home>");
    look();
    keys("<Ctrl+Right>");
    look();
    keys("<Enter>");
    entry.inputText("> ");
    // The prompt fills columns 10 and 11, so the text starts in 12. Three letters lead to 15, Home
    // back to 12, and Ctrl+Right, with no further word, to the end at 15.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{3, 12}, {3, 15}, {3, 12}, {3, 15}}));
}

TEST_F(LineEntryTest, APromptWrapsCharacterByCharacter) {
    screen.locateCursor(2, 75);
    keys("x<Enter>");
    entry.inputText("0123456789");
    EXPECT_EQ(row(2), std::string(74, ' ') + "012345");
    EXPECT_EQ(row(3), "6789x");
}

TEST_F(LineEntryTest, ALongEntryRunsIntoTheNextRows) {
    screen.locateCursor(3, 70);
    keys(std::string(11, 'a') + std::string(9, 'b') + "<Home><Ins>c<Enter>");
    EXPECT_EQ(entry.inputText(""), "c" + std::string(11, 'a') + std::string(9, 'b'));
    // From column 70 a row has 11 cells, which the letters a fill. Inserting c at the start pushes
    // the last a onto row 4, so the redraw must carry over the row end.
    EXPECT_EQ(row(3), std::string(69, ' ') + "c" + std::string(10, 'a'));
    EXPECT_EQ(row(4), "a" + std::string(9, 'b'));
    EXPECT_EQ(cursor(), std::make_pair(5, 1));
}

// A text that ends in the last column leaves the cursor in the line-full
// state on its row (column 81): no row is made and nothing scrolls until a
// character is written or Enter is pressed.
struct RowEndCase {
    std::string_view name;
    int row;
    int length;  // typed from column 71
    std::pair<int, int> atEnd;
    std::pair<int, int> afterEnter;
    int markerBeforeEnter;  // the row the marker on row 20 stands on
    int markerAfterEnter;
};

std::ostream& operator<<(std::ostream& out, const RowEndCase& c) { return out << c.name; }

class RowEndTest : public LineEntryTest, public ::testing::WithParamInterface<RowEndCase> {};

TEST_P(RowEndTest, PutsTheCursorBelowTheLastRowOfTheText) {
    const RowEndCase& c = GetParam();
    fillRow(20, "marker");
    screen.locateCursor(c.row, 71);
    std::pair<int, int> atEnd;
    int markerBeforeEnter = 0;
    keys(std::string(static_cast<std::size_t>(c.length), 'a'));
    // Runs between the last letter and Enter, where the line-full state can be seen; once
    // inputText returns, the cursor has moved on. The marker is searched for because a scroll may
    // have moved it.
    host.call([&] {
        atEnd = cursor();
        for (int r = 1; r <= 25; ++r) if (row(r) == "marker") markerBeforeEnter = r;
    });
    keys("<Enter>");
    EXPECT_EQ(entry.inputText(""), std::string(static_cast<std::size_t>(c.length), 'a'));
    EXPECT_EQ(atEnd, c.atEnd);
    EXPECT_EQ(cursor(), c.afterEnter);
    EXPECT_EQ(markerBeforeEnter, c.markerBeforeEnter);
    EXPECT_EQ(row(c.markerAfterEnter), "marker");
}

// The marker's row counts the scrolls. With 11 letters from column 71 of row 24, ten fill the row
// and the last one scrolls, so the marker goes from 20 to 19 and the cursor stands at (24, 2);
// Enter scrolls again, to 18. With 10 letters nothing scrolls until Enter. The last argument names
// the tests after their cases.
INSTANTIATE_TEST_SUITE_P(Rows, RowEndTest, ::testing::Values(
    RowEndCase{"EndsInColumn79", 3, 9, {3, 80}, {4, 1}, 20, 20},
    RowEndCase{"EndsInColumn80", 3, 10, {3, 81}, {4, 1}, 20, 20},
    RowEndCase{"RunsOntoTheNextRow", 3, 11, {4, 2}, {5, 1}, 20, 20},
    RowEndCase{"EndsInColumn79OnTheLastScrollRow", 24, 9, {24, 80}, {24, 1}, 20, 19},
    RowEndCase{"EndsInColumn80OnTheLastScrollRow", 24, 10, {24, 81}, {24, 1}, 20, 19},
    RowEndCase{"RunsPastTheLastScrollRow", 24, 11, {24, 2}, {24, 1}, 19, 18}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineEntryTest, ARefusedTextEndingInTheLastColumnIsAskedAgainTwoRowsBelow) {
    fillRow(4, "kept");
    screen.locateCursor(3, 71);
    // The ten characters end exactly in column 80, and the comma refuses them. The full row must
    // not cost an extra one: the message still stands two rows below the text.
    keys("a,bcdefghi<Enter>ok<Enter>");
    EXPECT_EQ(entry.inputText(""), "ok");
    EXPECT_EQ(row(3), std::string(70, ' ') + "a,bcdefghi");
    EXPECT_EQ(row(4), "kept");
    EXPECT_EQ(row(5), "Redo from start");
    EXPECT_EQ(row(6), "ok");
    EXPECT_EQ(cursor(), std::make_pair(7, 1));
}

TEST_F(LineEntryTest, AnEntryAtTheBottomScrollsTheScreen) {
    fillRow(20, "top");
    fillRow(25, "status row");
    screen.locateCursor(24, 75);
    // 6 letters fill row 24, 4 more scroll it up; then an edit at the start
    // must land on the row the start moved to.
    keys("abcdefghij<Home><Del><Ins>XY<Enter>");
    EXPECT_EQ(entry.inputText(""), "XYbcdefghij");
    // One scroll while typing, one for Enter.
    EXPECT_EQ(row(22), std::string(74, ' ') + "XYbcde");
    EXPECT_EQ(row(23), "fghij");
    EXPECT_EQ(row(18), "top");
    // Two scrolls took "top" from row 20 to 18, but row 25 lies outside the scrolled area.
    EXPECT_EQ(row(25), "status row");
    EXPECT_EQ(cursor(), std::make_pair(24, 1));
}

TEST_F(LineEntryTest, AnEntryOnTheLastRowScrollsTheRowsAbove) {
    fillRow(24, "above");
    screen.locateCursor(25, 78);
    keys("abcde<Home>X<Enter>");
    EXPECT_EQ(entry.inputText(""), "Xbcde");
    // Row 25 takes abc in columns 78 to 80 and does not scroll. For d the rows above move up once
    // and the text goes on in row 24; Enter scrolls them again, so "de" ends on row 23 and "above"
    // goes from 24 to 22.
    EXPECT_EQ(row(25), std::string(77, ' ') + "Xbc");
    EXPECT_EQ(row(23), "de");
    EXPECT_EQ(row(22), "above");
}

TEST_F(LineEntryTest, ARefusedTextIsAskedAgainTwoRowsBelow) {
    fillRow(11, "kept");
    screen.locateCursor(10, 1);
    keys("Smith, John<Enter>\"Smith, John\"<Enter>");
    EXPECT_EQ(entry.inputText("? "), "Smith, John");
    EXPECT_EQ(row(10), "? Smith, John");
    EXPECT_EQ(row(11), "kept");
    EXPECT_EQ(row(12), "Redo from start");
    EXPECT_EQ(row(13), "? \"Smith, John\"");
    EXPECT_EQ(cursor(), std::make_pair(14, 1));
}

TEST_F(LineEntryTest, AnOverflowShowsItsMessageFirst) {
    screen.locateCursor(10, 1);
    keys("1E39<Enter>12abc<Enter>5<Enter>");
    EXPECT_EQ(entry.inputNumber("How many? "), 5.0f);
    EXPECT_EQ(row(10), "How many? 1E39");
    // An overflow takes a row of its own before "Redo from start"; "12abc" is no number at all, so
    // it gets the second message alone, on row 16.
    EXPECT_EQ(row(12), "Overflow");
    EXPECT_EQ(row(13), "Redo from start");
    EXPECT_EQ(row(14), "How many? 12abc");
    EXPECT_EQ(row(16), "Redo from start");
    EXPECT_EQ(row(17), "How many? 5");
}

TEST_F(LineEntryTest, RedoFromStartAtTheBottomScrolls) {
    fillRow(25, "status row");
    screen.locateCursor(24, 1);
    keys("a,b<Enter>ok<Enter>");
    EXPECT_EQ(entry.inputText("? "), "ok");
    // Four line ends fall on row 24 and each scrolls once: Enter after a,b, the row left free, the
    // message and the last Enter. That takes the first prompt from row 24 to 20.
    EXPECT_EQ(row(20), "? a,b");
    EXPECT_EQ(row(21), "");
    EXPECT_EQ(row(22), "Redo from start");
    EXPECT_EQ(row(23), "? ok");
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(row(25), "status row");
    EXPECT_EQ(cursor(), std::make_pair(24, 1));
}

TEST_F(LineEntryTest, ARefusedNumberIsAskedAgain) {
    screen.locateCursor(1, 1);
    keys("101<Enter>-1<Enter><Enter>");
    // The condition refuses 101 and -1, although both are well-formed numbers. The empty third
    // line reads as 0, which is in range and ends the entry.
    EXPECT_EQ(entry.inputNumber("n? ", [](float n) { return n >= 0 && n <= 100; }), 0.0f);
    EXPECT_EQ(row(3), "Redo from start");
    EXPECT_EQ(row(6), "Redo from start");
    EXPECT_EQ(row(7), "n?");
}

class BreakTest : public LineEntryTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(BreakTest, WritesBreakAfterTheTextAndStops) {
    screen.locateCursor(4, 1);
    // The cursor is left on b, so the row shows that *Break* goes after the whole text, not at the
    // edit position.
    keys("abcdef<Home><Right>");
    keys(GetParam());
    EXPECT_THROW(entry.inputText("? "), BreakRequest);
    EXPECT_EQ(row(4), "? abcdef*Break*");
}

INSTANTIATE_TEST_SUITE_P(Keys, BreakTest, ::testing::Values("<Ctrl+C>", "<Ctrl+Break>"));

TEST_F(LineEntryTest, F1DuringAnEntryRunsTheHandlerAfterTheAcceptedLine) {
    int runs = 0;
    keyboard.setHelpKeyHandler([&] {
        ++runs;
        // The throw leaves the handler before it can return, so the trap is released here first;
        // while held, it would not run the handler again.
        keyboard.releaseHelpTrap();
        throw LeftHelp{};
    });
    keyboard.helpKeyOn();
    screen.locateCursor(1, 1);
    keys("ab<F1>c<Enter>");
    // F1 adds nothing to the line and stays pending, and the handler waits for the next
    // checkTraps.
    EXPECT_EQ(entry.inputText(""), "abc");
    EXPECT_EQ(runs, 0);
    EXPECT_THROW(keyboard.checkTraps(), LeftHelp);
    EXPECT_EQ(runs, 1);
}

// Every key of the keyboard, on both widths and at the bottom of the screen
// where the entry scrolls: nothing is written outside the screen, and the
// entry still ends with the line typed last.
class EveryKeyTest : public LineEntryTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryKeyTest, NoKeyBreaksTheEntry) {
    screen.setTextWidth(GetParam());
    std::vector<std::string> names;
    for (char c = '!'; c <= '~'; ++c) names.emplace_back(1, c);
    for (const auto* key : {"Enter", "Esc", "Space", "Tab", "Backspace", "Up", "Down", "Left", "Right", "Home",
                            "End", "PgUp", "PgDn", "Ins", "Del", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
                            "F8", "F9", "F10", "F11", "F12"}) {
        names.emplace_back(key);
    }
    std::vector<std::string> all;
    for (const auto* modifier : {"", "Shift+", "Ctrl+", "Alt+"}) {
        for (const std::string& name : names) all.push_back(modifier + name);
    }
    for (const auto* alone : {"Shift", "Ctrl", "Alt", "CapsLock"}) all.emplace_back(alone);
    // Four columns remain on row 24, two for the prompt and two for text, so the third character
    // already has to wrap and scroll.
    screen.locateCursor(24, screen.width() - 3);
    for (int round = 0; round < 3; ++round) {
        for (const std::string& name : all) {
            // value() throws if a name is not understood, so a wrong name fails the test instead
            // of being skipped.
            const KeyPress press = keyPressFromName(name).value();
            // Those end the entry or the program.
            const bool ends = press.kind == KeyPress::Kind::CtrlBreak ||
                              (press.kind == KeyPress::Kind::Character && (press.code == 13 || press.code == 3));
            // Enter is code 13 and Ctrl+C code 3. Comparing codes leaves out a combination that
            // yields one of them, whatever its name.
            if (!ends) host.pressKey(press, name);
        }
        keys("<Ins>");  // the next round in the other mode
    }
    // Esc clears whatever the three rounds left, so the expected text does not depend on them.
    keys("<Esc>last<Enter>");
    EXPECT_EQ(entry.inputText("? "), "last");
    // An entry that ended early would leave presses behind in the script.
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(screen.cursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, EveryKeyTest, ::testing::Values(40, 80));

}  // namespace
}  // namespace bc
