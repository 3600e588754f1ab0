// Key names as scripts write them, and the key presses they stand for.
#include "pc/key_names.h"

#include <gtest/gtest.h>

#include "pc/key_press.h"

namespace bc {
namespace {

constexpr KeyPress character(int code) { return {KeyPress::Kind::Character, static_cast<std::uint8_t>(code), false}; }
// The tables below set helpKey for F1 alone and for F1 with Shift, Ctrl or Alt, and leave it false
// for the other keys.
constexpr KeyPress extended(int code, bool helpKey = false) {
    return {KeyPress::Kind::Extended, static_cast<std::uint8_t>(code), helpKey};
}

struct NameCase {
    std::string_view name;
    KeyPress press;
};

// GoogleTest finds this operator through the type's namespace and prints the key name for a
// failing case instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }

class KeyNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyNameTest, GivesThePressOfTheKeyboardModel) {
    const std::optional<KeyPress> press = keyPressFromName(GetParam().name);
    // The assertion ends the test here, because the lines below dereference the optional.
    ASSERT_TRUE(press.has_value());
    EXPECT_EQ(press->kind, GetParam().press.kind);
    // Widened to int so that a failure prints the code as a number; a uint8_t would print as a
    // character.
    EXPECT_EQ(int{press->code}, int{GetParam().press.code});
    EXPECT_EQ(press->helpKey, GetParam().press.helpKey);
}

// Shift gives the shifted character, and a letter that is already a capital stays one. Ctrl with a
// letter gives its place in the alphabet in either case, so Ctrl+c is 3 and Ctrl+Z is 26. Codes 27
// to 31 come from punctuation and the digit 6, and Enter changes from 13 to 10 under Ctrl but not
// under Shift.
INSTANTIATE_TEST_SUITE_P(Characters, KeyNameTest, ::testing::Values(
    NameCase{"a", character('a')}, NameCase{"A", character('A')}, NameCase{"1", character('1')},
    NameCase{",", character(',')}, NameCase{"~", character('~')}, NameCase{"+", character('+')},
    NameCase{"Enter", character(13)}, NameCase{"Esc", character(27)}, NameCase{"Space", character(32)},
    NameCase{"Tab", character(9)}, NameCase{"Backspace", character(8)},
    NameCase{"Shift+a", character('A')}, NameCase{"Shift+A", character('A')},
    NameCase{"Shift+1", character('!')}, NameCase{"Shift+/", character('?')},
    NameCase{"Shift+Enter", character(13)},
    NameCase{"Ctrl+A", character(1)}, NameCase{"Ctrl+c", character(3)}, NameCase{"Ctrl+Z", character(26)},
    NameCase{"Ctrl+[", character(27)}, NameCase{"Ctrl+\\", character(28)}, NameCase{"Ctrl+]", character(29)},
    NameCase{"Ctrl+6", character(30)}, NameCase{"Ctrl+-", character(31)},
    NameCase{"Ctrl+Enter", character(10)}, NameCase{"Ctrl+Backspace", character(127)}));

// F1 to F10 form a run of ten codes per modifier: 59 to 68 plain, 84 to 93 with Shift, 94 to 103
// with Ctrl, 104 to 113 with Alt. F11 and F12 do not continue those runs; they take pairs from 133
// on, in the same order of modifiers, so Alt+F12 is 140.
INSTANTIATE_TEST_SUITE_P(FunctionKeys, KeyNameTest, ::testing::Values(
    NameCase{"F1", extended(59, true)}, NameCase{"F10", extended(68)}, NameCase{"F11", extended(133)},
    NameCase{"F12", extended(134)},
    NameCase{"Shift+F1", extended(84, true)}, NameCase{"Shift+F10", extended(93)},
    NameCase{"Ctrl+F1", extended(94, true)}, NameCase{"Ctrl+F10", extended(103)},
    NameCase{"Alt+F1", extended(104, true)}, NameCase{"Alt+F10", extended(113)},
    NameCase{"Shift+F11", extended(135)}, NameCase{"Shift+F12", extended(136)},
    NameCase{"Ctrl+F11", extended(137)}, NameCase{"Ctrl+F12", extended(138)},
    NameCase{"Alt+F11", extended(139)}, NameCase{"Alt+F12", extended(140)}));

// Shift leaves Up at its plain code 72, while Ctrl gives the keys listed here codes of their own.
// Those do not follow the order of the plain codes: Ctrl+PgUp is 132, well apart from Ctrl+Home at
// 119.
INSTANTIATE_TEST_SUITE_P(CursorKeys, KeyNameTest, ::testing::Values(
    NameCase{"Home", extended(71)}, NameCase{"Up", extended(72)}, NameCase{"PgUp", extended(73)},
    NameCase{"Left", extended(75)}, NameCase{"Right", extended(77)}, NameCase{"End", extended(79)},
    NameCase{"Down", extended(80)}, NameCase{"PgDn", extended(81)}, NameCase{"Ins", extended(82)},
    NameCase{"Del", extended(83)}, NameCase{"Shift+Up", extended(72)},
    NameCase{"Shift+Tab", extended(15)},
    NameCase{"Ctrl+Left", extended(115)}, NameCase{"Ctrl+Right", extended(116)},
    NameCase{"Ctrl+End", extended(117)}, NameCase{"Ctrl+PgDn", extended(118)},
    NameCase{"Ctrl+Home", extended(119)}, NameCase{"Ctrl+PgUp", extended(132)}));

// Alt codes for letters follow the rows of the keyboard, not the alphabet: Q to P are 16 to 25, A
// to L are 30 to 38, Z to M are 44 to 50. The digits run from 120 for 1 to 128 for 9, with 0 last
// at 129. Ctrl+2 is extended code 3, which only the kind tells apart from Ctrl+c, character 3.
INSTANTIATE_TEST_SUITE_P(AltAndCtrlCodes, KeyNameTest, ::testing::Values(
    NameCase{"Alt+Q", extended(16)}, NameCase{"Alt+P", extended(25)}, NameCase{"Alt+A", extended(30)},
    NameCase{"Alt+L", extended(38)}, NameCase{"Alt+Z", extended(44)}, NameCase{"Alt+m", extended(50)},
    NameCase{"Alt+X", extended(45)},
    NameCase{"Alt+1", extended(120)}, NameCase{"Alt+9", extended(128)}, NameCase{"Alt+0", extended(129)},
    NameCase{"Alt+-", extended(130)}, NameCase{"Alt+=", extended(131)},
    NameCase{"Ctrl+2", extended(3)}));

// These presses carry code 0, so the kind alone says what happened.
INSTANTIATE_TEST_SUITE_P(Special, KeyNameTest, ::testing::Values(
    NameCase{"Ctrl+Break", {KeyPress::Kind::CtrlBreak, 0, false}},
    NameCase{"Shift", {KeyPress::Kind::ModifierOnly, 0, false}},
    NameCase{"Ctrl", {KeyPress::Kind::ModifierOnly, 0, false}},
    NameCase{"Alt", {KeyPress::Kind::ModifierOnly, 0, false}},
    NameCase{"CapsLock", {KeyPress::Kind::ModifierOnly, 0, false}}));

// Keys the keyboard gives no code for are presses that every reader ignores.
TEST(KeyNames, KeysWithoutCodeAreIgnoredExtendedPresses) {
    for (const auto* name : {"Ctrl+Up", "Ctrl+Down", "Ctrl+Ins", "Ctrl+Del", "Alt+Enter", "Alt+Up",
                             "Ctrl+Tab", "Alt+Space", "Ctrl+1", "Alt+,"}) {
        const std::optional<KeyPress> press = keyPressFromName(name);
        ASSERT_TRUE(press.has_value()) << name;
        EXPECT_EQ(press->kind, KeyPress::Kind::Extended) << name;
        // The exact code is left open; what counts is that isKnownExtendedCode rejects it.
        EXPECT_FALSE(isKnownExtendedCode(press->code)) << name;
    }
}

// Checks the names against the keyboard's own list of codes: four modifiers, the empty one
// included, with ten keys make 40 names.
TEST(KeyNames, EveryCodedKeyIsOneTheKeyboardKnows) {
    for (const auto* modifier : {"", "Shift+", "Ctrl+", "Alt+"}) {
        for (const auto* key : {"F1", "F5", "F10", "F11", "F12", "Home", "End", "PgUp", "PgDn", "Left"}) {
            const std::string name = std::string(modifier) + key;
            const std::optional<KeyPress> press = keyPressFromName(name);
            ASSERT_TRUE(press.has_value()) << name;
            // A press with code 0 passes unchecked, so this loop does not prove that a key has a
            // code; the tables above do that for the names they list.
            if (press->code != 0) {
                EXPECT_TRUE(isKnownExtendedCode(press->code)) << name;
            }
        }
    }
}

// Names must match exactly: "enter" fails on its case, "F01" on its leading zero and "Space " on
// its trailing blank. One modifier at most is taken, it needs a key after its plus sign, and Break
// is a key only together with Ctrl.
TEST(KeyNames, UnknownNamesAreRefused) {
    for (const auto* name : {"", "ab", "enter", "F0", "F13", "F01", "Shift+", "Ctrl+Shift+A", "Shift+Ctrl",
                             "Meta+A", "Break", "Alt+Break", " ", "Space ", "\x7F", "\xC3\xA9"}) {
        EXPECT_FALSE(keyPressFromName(name).has_value()) << '"' << name << '"';
    }
}

}  // namespace
}  // namespace bc
