/*
 * Checks how SDL keyboard events become the key presses a program reads, with a code, a printable
 * name and the action to take. Two tables drive the free functions: one feeds single key-down
 * events to translateKeyDown, the other feeds UTF-8 strings to translateText. A key that types a
 * character is left to the text path, so an ordinary letter yields its press there and not on
 * key-down. The tests at the end drive a KeyTranslator through sequences of key-down, text and
 * key-up, because it remembers earlier events and their order decides the result.
 */
#include "hosts/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bc {
namespace {

using Action = KeyDownOutcome::Action;

// Builds the event SDL would deliver. The scancode is the key's place on the keyboard and sym is
// what the layout puts there, so a row can set them apart: place Y with sym 'z' is the Z key of a
// layout that swaps the two.
SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    // The empty braces zero the whole struct, so fields not set below hold no stray values.
    SDL_Keysym key{};
    key.scancode = scancode;
    key.sym = sym;
    key.mod = mod;
    return key;
}

// The cast is required, since braces refuse to narrow an int to a byte. Codes must stay within
// 0..255, as a larger one would wrap silently: 256 would become 0.
KeyPress character(int code) { return {KeyPress::Kind::Character, static_cast<std::uint8_t>(code), false}; }
// An extended code is a separate number space from characters: extended(72) is Up, while
// character(72) is the letter H. helpKey is set only in the F1 rows, with or without modifiers.
KeyPress extended(int code, bool helpKey = false) {
    return {KeyPress::Kind::Extended, static_cast<std::uint8_t>(code), helpKey};
}

// The expected outcome when the key-down itself yields a press; the name is compared as strictly
// as the code.
KeyDownOutcome press(KeyPress keyPress, std::string name) { return {Action::Press, {keyPress, std::move(name)}}; }
// The expected outcome when no press comes with the action. The press stays at its default value,
// and the table test compares that too, so a translation that returns LeaveToText together with a
// filled-in press fails.
KeyDownOutcome only(Action action) { return {action, {}}; }

// One key-down event and its full expected outcome. The text in what is printed when a check
// fails, and repeat stands for the flag SDL sets on auto-repeated key-downs.
struct KeyDownCase {
    const char* what;
    SDL_Keysym key;
    bool repeat;
    KeyDownOutcome expected;
};

class KeyDownTranslation : public testing::TestWithParam<KeyDownCase> {};

// Uses EXPECT rather than ASSERT, so one failing row reports action, press and name together. The
// free function sees a single event, so nothing carries over from one row to the next.
TEST_P(KeyDownTranslation, GivesThePressOfTheKeyboardModel) {
    const KeyDownCase& c = GetParam();
    const KeyDownOutcome outcome = translateKeyDown(c.key, c.repeat);
    EXPECT_EQ(outcome.action, c.expected.action) << c.what;
    EXPECT_EQ(outcome.press.press, c.expected.press.press) << c.what;
    EXPECT_EQ(outcome.press.name, c.expected.press.name) << c.what;
}

// Modifiers have an order here. Alt outranks Ctrl, so Ctrl+Alt+F1 gives Alt's 104 and not Ctrl's
// 94. Right Alt alone leaves letters to text but still counts as Alt for F12 and Enter. F1 to F10
// run in blocks of ten: 59 plain, 84 with Shift, 94 with Ctrl, 104 with Alt, so Ctrl+F2 is 94 + 1
// = 95; F11 and F12 lie outside these blocks. extended(0) marks a chord that has a name but no
// code. Auto-repeat still yields a press for F1, while window actions such as Alt+Enter give
// Nothing.
const KeyDownCase kKeyDownCases[] = {
    // Character keys are typed through text input, Shift and AltGr included.
    {"a", keysym(SDL_SCANCODE_A, 'a'), false, only(Action::LeaveToText)},
    {"Shift+a", keysym(SDL_SCANCODE_A, 'a', KMOD_LSHIFT), false, only(Action::LeaveToText)},
    {"AltGr+q", keysym(SDL_SCANCODE_Q, 'q', KMOD_RALT), false, only(Action::LeaveToText)},
    {"space", keysym(SDL_SCANCODE_SPACE, ' '), false, only(Action::LeaveToText)},
    {"keypad 8 with Num Lock", keysym(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), false, only(Action::LeaveToText)},
    {"keypad star", keysym(SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY), false, only(Action::LeaveToText)},
    // Ctrl with a letter: 1..26, by the layout's letter, Shift or not.
    {"Ctrl+A", keysym(SDL_SCANCODE_A, 'a', KMOD_LCTRL), false, press(character(1), "Ctrl+A")},
    {"Ctrl+Z", keysym(SDL_SCANCODE_Z, 'z', KMOD_RCTRL), false, press(character(26), "Ctrl+Z")},
    {"Ctrl+Shift+C", keysym(SDL_SCANCODE_C, 'c', KMOD_LCTRL | KMOD_LSHIFT), false, press(character(3), "Ctrl+C")},
    {"Ctrl+Z on a layout with Z where Y is", keysym(SDL_SCANCODE_Y, 'z', KMOD_LCTRL), false,
     press(character(26), "Ctrl+Z")},
    {"Ctrl with a non-Latin letter goes by its place", keysym(SDL_SCANCODE_A, 0x444, KMOD_LCTRL), false,
     press(character(1), "Ctrl+A")},
    {"Ctrl with the mark a layout puts on a letter's place", keysym(SDL_SCANCODE_M, ',', KMOD_LCTRL), false,
     press(extended(0), "Ctrl+,")},
    {"Ctrl+2", keysym(SDL_SCANCODE_2, '2', KMOD_LCTRL), false, press(extended(3), "Ctrl+2")},
    {"Ctrl+6", keysym(SDL_SCANCODE_6, '6', KMOD_LCTRL), false, press(character(30), "Ctrl+6")},
    {"Ctrl+[", keysym(SDL_SCANCODE_LEFTBRACKET, '[', KMOD_LCTRL), false, press(character(27), "Ctrl+[")},
    {"Ctrl+Space", keysym(SDL_SCANCODE_SPACE, ' ', KMOD_LCTRL), false, press(character(32), "Ctrl+Space")},
    // Alt with letters and digits: the letter key's code, 120..131.
    {"Alt+X", keysym(SDL_SCANCODE_X, 'x', KMOD_LALT), false, press(extended(45), "Alt+X")},
    {"Alt+Q", keysym(SDL_SCANCODE_Q, 'q', KMOD_LALT | KMOD_LSHIFT), false, press(extended(16), "Alt+Q")},
    {"Alt+1", keysym(SDL_SCANCODE_1, '1', KMOD_LALT), false, press(extended(120), "Alt+1")},
    {"Alt+0", keysym(SDL_SCANCODE_0, '0', KMOD_LALT), false, press(extended(129), "Alt+0")},
    {"Alt+=", keysym(SDL_SCANCODE_EQUALS, '=', KMOD_LALT), false, press(extended(131), "Alt+=")},
    {"Alt+1 on a layout whose digit key shows &", keysym(SDL_SCANCODE_1, '&', KMOD_LALT), false,
     press(extended(120), "Alt+1")},
    {"Alt+2 on a layout whose digit key shows e acute", keysym(SDL_SCANCODE_2, 0xE9, KMOD_LALT), false,
     press(extended(121), "Alt+2")},
    // The named keys.
    {"Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), false, press(character(13), "Enter")},
    {"keypad Enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), false, press(character(13), "Enter")},
    {"Ctrl+Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL), false, press(character(10), "Ctrl+Enter")},
    {"Esc", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), false, press(character(27), "Esc")},
    {"Backspace", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), false, press(character(8), "Backspace")},
    {"Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB), false, press(character(9), "Tab")},
    {"Shift+Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT), false, press(extended(15), "Shift+Tab")},
    {"Home", keysym(SDL_SCANCODE_HOME, SDLK_HOME), false, press(extended(71), "Home")},
    {"Up", keysym(SDL_SCANCODE_UP, SDLK_UP), false, press(extended(72), "Up")},
    {"Del", keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), false, press(extended(83), "Del")},
    {"Shift+End", keysym(SDL_SCANCODE_END, SDLK_END, KMOD_LSHIFT), false, press(extended(79), "Shift+End")},
    {"Ctrl+Left", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL), false, press(extended(115), "Ctrl+Left")},
    {"Ctrl+Right", keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LCTRL), false, press(extended(116), "Ctrl+Right")},
    {"Ctrl+End", keysym(SDL_SCANCODE_END, SDLK_END, KMOD_LCTRL), false, press(extended(117), "Ctrl+End")},
    {"Ctrl+PgDn", keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_LCTRL), false, press(extended(118), "Ctrl+PgDn")},
    {"Ctrl+Home", keysym(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LCTRL), false, press(extended(119), "Ctrl+Home")},
    {"Ctrl+PgUp", keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL), false, press(extended(132), "Ctrl+PgUp")},
    {"Ctrl+Up has no code", keysym(SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL), false, press(extended(0), "Ctrl+Up")},
    // The keypad without Num Lock is the cursor block's twin.
    {"keypad 7", keysym(SDL_SCANCODE_KP_7, SDLK_KP_7), false, press(extended(71), "Home")},
    {"keypad 8", keysym(SDL_SCANCODE_KP_8, SDLK_KP_8), false, press(extended(72), "Up")},
    {"keypad 3", keysym(SDL_SCANCODE_KP_3, SDLK_KP_3), false, press(extended(81), "PgDn")},
    {"keypad 0", keysym(SDL_SCANCODE_KP_0, SDLK_KP_0), false, press(extended(82), "Ins")},
    {"keypad point", keysym(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), false, press(extended(83), "Del")},
    {"Ctrl+keypad 4", keysym(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_LCTRL), false, press(extended(115), "Ctrl+Left")},
    {"keypad 5 gives nothing", keysym(SDL_SCANCODE_KP_5, SDLK_KP_5), false, only(Action::Nothing)},
    // Function keys with and without modifiers; F1 is the help key with any of them.
    {"F1", keysym(SDL_SCANCODE_F1, SDLK_F1), false, press(extended(59, true), "F1")},
    {"F1 again (auto-repeat)", keysym(SDL_SCANCODE_F1, SDLK_F1), true, press(extended(59, true), "F1")},
    {"Shift+F1", keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT), false, press(extended(84, true), "Shift+F1")},
    {"Ctrl+F1", keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_RCTRL), false, press(extended(94, true), "Ctrl+F1")},
    {"Alt+F1", keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT), false, press(extended(104, true), "Alt+F1")},
    {"Ctrl+Alt+F1 counts as Alt", keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT | KMOD_LCTRL), false,
     press(extended(104, true), "Alt+F1")},
    {"Ctrl+F2", keysym(SDL_SCANCODE_F2, SDLK_F2, KMOD_LCTRL), false, press(extended(95), "Ctrl+F2")},
    {"F10", keysym(SDL_SCANCODE_F10, SDLK_F10), false, press(extended(68), "F10")},
    {"F11", keysym(SDL_SCANCODE_F11, SDLK_F11), false, press(extended(133), "F11")},
    {"F12", keysym(SDL_SCANCODE_F12, SDLK_F12), false, press(extended(134), "F12")},
    {"Shift+F12", keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LSHIFT), false, press(extended(136), "Shift+F12")},
    {"Alt+F12", keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_RALT), false, press(extended(140), "Alt+F12")},
    // Ctrl+Break, PrintScreen, modifiers alone.
    {"Ctrl+Pause", keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), false,
     press({KeyPress::Kind::CtrlBreak, 0, false}, "Ctrl+Break")},
    {"Pause alone", keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE), false, only(Action::Nothing)},
    {"PrintScreen", keysym(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN), false, only(Action::Screenshot)},
    {"PrintScreen held", keysym(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN), true, only(Action::Nothing)},
    {"Ctrl+PrintScreen", keysym(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LCTRL), false,
     press(extended(114), "Ctrl+PrtSc")},
    {"Shift alone", keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), false,
     press({KeyPress::Kind::ModifierOnly, 0, false}, "Shift")},
    {"right Ctrl alone", keysym(SDL_SCANCODE_RCTRL, SDLK_RCTRL), false,
     press({KeyPress::Kind::ModifierOnly, 0, false}, "Ctrl")},
    {"AltGr alone", keysym(SDL_SCANCODE_RALT, SDLK_RALT), false,
     press({KeyPress::Kind::ModifierOnly, 0, false}, "Alt")},
    {"Caps Lock", keysym(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK), false,
     press({KeyPress::Kind::ModifierOnly, 0, false}, "CapsLock")},
    // Alt+Enter belongs to the window, once per press.
    {"Alt+Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), false, only(Action::ToggleFullscreen)},
    {"Alt+keypad Enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT), false,
     only(Action::ToggleFullscreen)},
    {"Alt+Enter held", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), true, only(Action::Nothing)},
    {"a key of no meaning", keysym(SDL_SCANCODE_APPLICATION, SDLK_APPLICATION), false, only(Action::Nothing)},
    // Alt+S and Alt+M belong to the window, by the letter of the layout.
    {"Alt+S", keysym(SDL_SCANCODE_S, SDLK_s, KMOD_LALT), false, only(Action::Screenshot)},
    {"Alt+M", keysym(SDL_SCANCODE_M, SDLK_m, KMOD_LALT), false, only(Action::ToggleMute)},
    {"Alt+M on a layout with M elsewhere", keysym(SDL_SCANCODE_SEMICOLON, SDLK_m, KMOD_LALT), false,
     only(Action::ToggleMute)},
    {"Alt+M held", keysym(SDL_SCANCODE_M, SDLK_m, KMOD_LALT), true, only(Action::Nothing)},
    {"Ctrl+Alt+M is the game's", keysym(SDL_SCANCODE_M, SDLK_m, KMOD_LALT | KMOD_LCTRL), false,
     press(extended(50), "Alt+M")},
    {"AltGr+M types", keysym(SDL_SCANCODE_M, SDLK_m, KMOD_RALT), false, only(Action::LeaveToText)},
};

// Without a name generator, googletest numbers the cases by their position, so a row inserted in
// the middle renumbers those after it. Find a failing row by its what text rather than by its
// number.
INSTANTIATE_TEST_SUITE_P(Keys, KeyDownTranslation, testing::ValuesIn(kKeyDownCases));

// A string as SDL delivers typed text, and the presses expected from it in order. An empty list
// means that the text types nothing.
struct TextCase {
    const char* utf8;
    std::vector<NamedKeyPress> expected;
};

class TextTranslation : public testing::TestWithParam<TextCase> {};

// Comparing whole vectors checks count, order, codes and names at once, so a character that should
// be left out fails the row if it shows up as an extra press.
TEST_P(TextTranslation, MapsTypedCharactersToCodePage437) {
    EXPECT_EQ(translateText(GetParam().utf8), GetParam().expected) << GetParam().utf8;
}

// The name is the typed character in UTF-8 while the code is its code page 437 value: the bytes C3
// A9 are U+00E9, which is 130 there. The space is the exception, named by a word. In the mixed
// string four characters give three presses, as the euro sign drops out without stopping those
// after it.
const TextCase kTextCases[] = {
    {"a", {{character('a'), "a"}}},
    {"A", {{character('A'), "A"}}},
    {" ", {{character(32), "Space"}}},
    {"\xC3\xA9", {{character(130), "\xC3\xA9"}}},  // e acute
    {"\xC3\xBC", {{character(129), "\xC3\xBC"}}},  // u umlaut
    {"\xE2\x82\xAC", {}},                          // the euro sign: not in the character set
    {"\xE2\x98\xBA", {}},                          // the smiling face would be Ctrl+A
    {"\xE2\x8C\x82", {{character(127), "\xE2\x8C\x82"}}},  // the house
    // An input method's text: its characters in order, the unmappable left out.
    {"\xC3\xA9t\xE2\x82\xAC\xC3\xA9", {{character(130), "\xC3\xA9"}, {character('t'), "t"}, {character(130), "\xC3\xA9"}}},
    {"", {}},
};

INSTANTIATE_TEST_SUITE_P(Text, TextTranslation, testing::ValuesIn(kTextCases));

// Alt+A has already given its press on key-down, so an "a" arriving as text for the same stroke
// would reach the program as a second key.
TEST(KeyTranslator, DropsTheTextThatFollowsAChord) {
    // Each test builds its own translator, since one left over could still hold a chord or a
    // claimed key.
    KeyTranslator translator;
    EXPECT_EQ(translator.keyDown(keysym(SDL_SCANCODE_A, 'a', KMOD_LALT), false).press.name, "Alt+A");
    // The key has not gone up yet, so this text still belongs to the chord.
    EXPECT_TRUE(translator.text("a").empty());
    translator.keyUp(keysym(SDL_SCANCODE_A, 'a', KMOD_LALT));
    EXPECT_EQ(translator.keyDown(keysym(SDL_SCANCODE_B, 'b'), false).action, Action::LeaveToText);
    // The parentheses around the vector are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(translator.text("b"), (std::vector<NamedKeyPress>{{character('b'), "b"}}));
}

// Dropping must not wait for a text that may never come. If it lasted until the next text event,
// the accented letter committed here would be lost.
TEST(KeyTranslator, TypesInputMethodTextAfterAChordWithoutText) {
    KeyTranslator translator;
    // Ctrl+A gives no text of its own; the key goes up before the input method commits.
    translator.keyDown(keysym(SDL_SCANCODE_A, 'a', KMOD_LCTRL), false);
    // The key-up carries no Ctrl, as when Ctrl is let go first. It must still end the chord, and
    // no further key-down comes before the text to do so.
    translator.keyUp(keysym(SDL_SCANCODE_A, 'a'));
    EXPECT_EQ(translator.text("\xC3\xA9"), (std::vector<NamedKeyPress>{{character(130), "\xC3\xA9"}}));
}

// Once Alt+Enter has gone to the window, that Enter stays claimed until it is released. Judged by
// its modifiers alone, the repeat without Alt would look like a plain Enter and give the program a
// 13.
TEST(KeyTranslator, KeepsTheEnterOfAltEnterFromTheGame) {
    KeyTranslator translator;
    EXPECT_EQ(translator.keyDown(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), false).action,
              Action::ToggleFullscreen);
    // Alt let go first, Enter still held and repeating.
    EXPECT_EQ(translator.keyDown(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), true).action, Action::Nothing);
    // Releasing Enter ends the claim, so the next key-down is an ordinary Enter with code 13.
    translator.keyUp(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN));
    EXPECT_EQ(translator.keyDown(keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), false).press.press, character(13));
}

}  // namespace
}  // namespace bc
