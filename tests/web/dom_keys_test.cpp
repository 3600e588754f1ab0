/*
 * Checks how a browser's key-down event becomes a press for the game, a command for the page, or
 * nothing, and whether the browser is kept from acting on the key. Most cases are rows of tables
 * that run through one parameterized test, which compares the outcome with the row and then turns
 * the press's name back into a key press to check its code. Two plain tests at the end look at the
 * kind and code of single presses directly, among them characters, whose codes the table test
 * leaves out.
 */
#include "hosts/web/dom_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace bc {
namespace {

using Action = DomKeyOutcome::Action;

// One row: an event and everything its translation must give. The event's fields are filled in
// order, so a row that sets only alt has to write out shift and ctrl as false first.
struct DomKeyCase {
    // Added to each failure message, since the rows share one test body.
    const char* what;
    DomKeyDown event;
    Action action;
    const char* name;  // the press's name (and so its code): nullptr for none
    // Independent of the action: a held Alt+Enter does nothing but is still kept from the browser,
    // while Shift alone is a press and is not kept.
    bool keep;
};

// The tables below are separate instances of this one suite, so a new row needs no new test code.
class DomKeyTranslation : public testing::TestWithParam<DomKeyCase> {};

TEST_P(DomKeyTranslation, GivesThePressItsNameStandsFor) {
    const DomKeyCase& c = GetParam();
    const DomKeyOutcome outcome = translateDomKeyDown(c.event);
    EXPECT_EQ(outcome.action, c.action) << c.what;
    EXPECT_EQ(outcome.keepFromBrowser, c.keep) << c.what;
    // Rows without a name expect no press, so there is nothing further to compare.
    if (c.name == nullptr) return;
    EXPECT_EQ(outcome.press.name, c.name) << c.what;
    // The name is the link between the two sides: the same name, read back by keyPressFromName,
    // must give the very press that the event gave.
    const std::optional<KeyPress> named = keyPressFromName(c.name);
    // Characters are left out of this comparison; the last test checks codes for two of them. For
    // other kinds the name has to be known, and the ASSERT stops the test before an empty optional
    // is read.
    if (outcome.press.press.kind != KeyPress::Kind::Character) {
        ASSERT_TRUE(named.has_value()) << c.what;
        EXPECT_EQ(outcome.press.press, *named) << c.what;
    }
}

// key, code, shift, ctrl, alt, repeat
INSTANTIATE_TEST_SUITE_P(Keys, DomKeyTranslation, testing::Values(
    DomKeyCase{"a letter", {"a", "KeyA"}, Action::Press, "a", true},
    DomKeyCase{"a capital with Shift", {"A", "KeyA", true}, Action::Press, "A", true},
    DomKeyCase{"a digit", {"7", "Digit7"}, Action::Press, "7", true},
    DomKeyCase{"a shifted symbol", {"!", "Digit1", true}, Action::Press, "!", true},
    DomKeyCase{"space", {" ", "Space"}, Action::Press, "Space", true},
    DomKeyCase{"a letter of code page 437", {"é", "KeyE"}, Action::Press, "é", true},
    DomKeyCase{"a character the PC has not", {"€", "KeyE"}, Action::Nothing, nullptr, true},
    DomKeyCase{"Enter", {"Enter", "Enter"}, Action::Press, "Enter", true},
    DomKeyCase{"keypad Enter", {"Enter", "NumpadEnter"}, Action::Press, "Enter", true},
    DomKeyCase{"Esc", {"Escape", "Escape"}, Action::Press, "Esc", true},
    DomKeyCase{"an arrow", {"ArrowLeft", "ArrowLeft"}, Action::Press, "Left", true},
    DomKeyCase{"Ctrl with an arrow", {"ArrowLeft", "ArrowLeft", false, true}, Action::Press, "Ctrl+Left", true},
    DomKeyCase{"the keypad without Num Lock", {"Home", "Numpad7"}, Action::Press, "Home", true},
    DomKeyCase{"Ins", {"Insert", "Insert"}, Action::Press, "Ins", true},
    DomKeyCase{"F1", {"F1", "F1"}, Action::Press, "F1", true},
    DomKeyCase{"Shift+F1", {"F1", "F1", true}, Action::Press, "Shift+F1", true},
    DomKeyCase{"Alt over Ctrl over Shift", {"F2", "F2", true, true, true}, Action::Press, "Alt+F2", true},
    DomKeyCase{"F5 stays the browser's", {"F5", "F5"}, Action::Nothing, nullptr, false},
    DomKeyCase{"F12 stays the browser's", {"F12", "F12"}, Action::Nothing, nullptr, false},
    DomKeyCase{"F10 stays the browser's", {"F10", "F10"}, Action::Nothing, nullptr, false},
    DomKeyCase{"Shift+F10 stays the browser's", {"F10", "F10", true}, Action::Nothing, nullptr, false},
    DomKeyCase{"F6 leaves the game for the page's controls", {"F6", "F6"}, Action::LeaveGame, nullptr, true},
    DomKeyCase{"Ctrl+F6 stays the browser's", {"F6", "F6", false, true}, Action::Nothing, nullptr, false}));

// The browser's zoom keys on the main keys and the keypad, on any layout.
INSTANTIATE_TEST_SUITE_P(Zoom, DomKeyTranslation, testing::Values(
    DomKeyCase{"Ctrl+0", {"0", "Digit0", false, true}, Action::Nothing, nullptr, false},
    DomKeyCase{"Ctrl+=", {"=", "Equal", false, true}, Action::Nothing, nullptr, false},
    DomKeyCase{"Ctrl++", {"+", "Equal", true, true}, Action::Nothing, nullptr, false},
    DomKeyCase{"Ctrl+-", {"-", "Minus", false, true}, Action::Nothing, nullptr, false},
    DomKeyCase{"Ctrl with the keypad's +", {"+", "NumpadAdd", false, true}, Action::Nothing, nullptr, false},
    DomKeyCase{"Ctrl+- where the layout has it elsewhere", {"-", "Slash", false, true}, Action::Nothing, nullptr, false},
    DomKeyCase{"Ctrl+9 is the game's", {"9", "Digit9", false, true}, Action::Press, "Ctrl+9", true},
    DomKeyCase{"Alt+- is the game's", {"-", "Minus", false, false, true}, Action::Press, "Alt+-", true}));

// Letters go by the character the layout gives, digits by the key's place: z on KeyY is Alt+Z, but
// & on Digit1 is Alt+1. A letter that is not Latin falls back to its place, so ф on KeyA with Ctrl
// is Ctrl+A. Ctrl and Alt together with @ are AltGr typing a character, not a chord. The sixth
// field marks a repeat, which must not switch full screen or sound again while the keys are held.
INSTANTIATE_TEST_SUITE_P(Chords, DomKeyTranslation, testing::Values(
    DomKeyCase{"Ctrl+C", {"c", "KeyC", false, true}, Action::Press, "Ctrl+C", true},
    DomKeyCase{"Ctrl+C with Shift", {"C", "KeyC", true, true}, Action::Press, "Ctrl+C", true},
    DomKeyCase{"Alt+X", {"x", "KeyX", false, false, true}, Action::Press, "Alt+X", true},
    DomKeyCase{"a letter by the layout", {"z", "KeyY", false, false, true}, Action::Press, "Alt+Z", true},
    DomKeyCase{"a digit by its place", {"&", "Digit1", false, false, true}, Action::Press, "Alt+1", true},
    DomKeyCase{"no Latin letter: by the place", {"ф", "KeyA", false, true}, Action::Press, "Ctrl+A", true},
    DomKeyCase{"Ctrl+Space", {" ", "Space", false, true}, Action::Press, "Ctrl+Space", true},
    DomKeyCase{"AltGr types its character", {"@", "KeyQ", false, true, true}, Action::Press, "@", true},
    DomKeyCase{"Ctrl+Pause breaks", {"Pause", "Pause", false, true}, Action::Press, "Ctrl+Break", true},
    DomKeyCase{"Pause alone is nothing", {"Pause", "Pause"}, Action::Nothing, nullptr, false},
    DomKeyCase{"Alt+Enter: full screen", {"Enter", "Enter", false, false, true}, Action::ToggleFullscreen, nullptr, true},
    DomKeyCase{"Alt+Enter held: once", {"Enter", "Enter", false, false, true, true}, Action::Nothing, nullptr, true},
    DomKeyCase{"Alt+M: sound off and on", {"m", "KeyM", false, false, true}, Action::ToggleMute, nullptr, true},
    DomKeyCase{"Alt+M by the layout", {"m", "Semicolon", false, false, true}, Action::ToggleMute, nullptr, true},
    DomKeyCase{"Alt+M held: once", {"m", "KeyM", false, false, true, true}, Action::Nothing, nullptr, true},
    DomKeyCase{"Ctrl+M is the game's", {"m", "KeyM", false, true}, Action::Press, "Ctrl+M", true}));

// Modifiers reach the game as presses, yet the browser still gets them too. AltGr alone counts as
// Alt even with no modifier flag set. A dead key gives no character of its own, so it gives no
// press.
INSTANTIATE_TEST_SUITE_P(Modifiers, DomKeyTranslation, testing::Values(
    DomKeyCase{"Shift alone", {"Shift", "ShiftLeft", true}, Action::Press, "Shift", false},
    DomKeyCase{"Ctrl alone", {"Control", "ControlRight", false, true}, Action::Press, "Ctrl", false},
    DomKeyCase{"AltGr alone", {"AltGraph", "AltRight"}, Action::Press, "Alt", false},
    DomKeyCase{"Caps Lock", {"CapsLock", "CapsLock"}, Action::Press, "CapsLock", false},
    DomKeyCase{"a dead key", {"Dead", "BracketLeft"}, Action::Nothing, nullptr, false},
    DomKeyCase{"a key the PC has not", {"AudioVolumeUp", "AudioVolumeUp"}, Action::Nothing, nullptr, false}));

// The table compares Shift with whatever its name stands for; this pins the kind itself.
// ModifierOnly is the kind that ends a pause without leaving a key to read.
TEST(DomKeyTranslationCodes, ModifierKeysEndAPauseAndQueueNothing) {
    EXPECT_EQ(translateDomKeyDown({"Shift", "ShiftLeft", true}).press.press.kind, KeyPress::Kind::ModifierOnly);
}

// The event carries Unicode text, but the press must hold the code page 437 byte: é becomes 0x82,
// while A keeps its ASCII code. The whole press is compared, so the last flag must be false as
// well.
TEST(DomKeyTranslationCodes, CharactersGiveTheirCodePage437Codes) {
    EXPECT_EQ(translateDomKeyDown({"é", "KeyE"}).press.press, (KeyPress{KeyPress::Kind::Character, 0x82, false}));
    EXPECT_EQ(translateDomKeyDown({"A", "KeyA", true}).press.press, (KeyPress{KeyPress::Kind::Character, 'A', false}));
}

}  // namespace
}  // namespace bc
