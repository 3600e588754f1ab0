// The PC's rule for keys held with modifiers, as both real-time hosts'
// key translations use it, and the names of the chords.
#include "pc/key_chords.h"

#include <gtest/gtest.h>

#include "pc/key_names.h"

namespace bc {
namespace {

// The three flags of held stand for Shift, Ctrl and Alt in that order, as the cases below set
// them.
struct NamedKeyCase {
    const char* what;
    std::string_view key;
    HeldModifiers held;
    std::string_view name;
};

// GoogleTest prints a parameter through this operator, so a failing case is reported by its
// description.
std::ostream& operator<<(std::ostream& out, const NamedKeyCase& c) { return out << c.what; }

class NamedKeyChord : public ::testing::TestWithParam<NamedKeyCase> {};

// The expected name is also read back through keyPressFromName, so a chord name that the key-name
// reader does not know fails here even if both sides of the comparison agree.
TEST_P(NamedKeyChord, CountsOneModifierOnly) {
    const NamedKeyCase& c = GetParam();
    EXPECT_EQ(namedKeyChord(c.key, c.held), c.name);
    EXPECT_TRUE(keyPressFromName(c.name).has_value()) << c.name << " is no key name";
}

// Alt wins over Ctrl and Ctrl over Shift, and the losing modifiers vanish from the name: End with
// Shift and Ctrl held is "Ctrl+End", and Enter with all three is "Alt+Enter".
INSTANTIATE_TEST_SUITE_P(Modifiers, NamedKeyChord, ::testing::Values(
    NamedKeyCase{"the key alone", "F1", {}, "F1"},
    NamedKeyCase{"Shift", "Tab", {true, false, false}, "Shift+Tab"},
    NamedKeyCase{"Ctrl", "Left", {false, true, false}, "Ctrl+Left"},
    NamedKeyCase{"Alt", "F4", {false, false, true}, "Alt+F4"},
    NamedKeyCase{"Ctrl before Shift", "End", {true, true, false}, "Ctrl+End"},
    NamedKeyCase{"Alt before Shift", "F1", {true, false, true}, "Alt+F1"},
    NamedKeyCase{"Alt before Ctrl", "Home", {false, true, true}, "Alt+Home"},
    NamedKeyCase{"Alt before both", "Enter", {true, true, true}, "Alt+Enter"}));

// typed is what the user's layout gives for the key, and place is what the US layout has at that
// position. Either is 0 when there is none, and a character of 0 means that the key makes no
// chord.
struct CharacterCase {
    const char* what;
    char32_t typed;
    char place;
    char character;
};

std::ostream& operator<<(std::ostream& out, const CharacterCase& c) { return out << c.what; }

class ChordCharacter : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(ChordCharacter, GoesByTheLayoutForLettersAndByThePlaceOtherwise) {
    EXPECT_EQ(chordCharacter(GetParam().typed, GetParam().place), GetParam().character);
}

// A Latin letter from the layout wins and is made lower case, so z typed on the place of y gives
// z. Otherwise a digit's place wins over the mark typed there: & on the place of 1 gives 1. On a
// letter's place a typed comma stays a comma, while a Cyrillic letter falls back to the place.
// With no place at all, < stands for itself, but e acute gives 0.
INSTANTIATE_TEST_SUITE_P(Keys, ChordCharacter, ::testing::Values(
    CharacterCase{"a letter where the US layout has it", U'c', 'c', 'c'},
    CharacterCase{"a letter the layout moves (Z where Y is)", U'z', 'y', 'z'},
    CharacterCase{"a capital letter, Shift or Caps Lock held", U'Q', 'q', 'q'},
    CharacterCase{"a digit", U'1', '1', '1'},
    CharacterCase{"a digit key that shows & on the layout", U'&', '1', '1'},
    CharacterCase{"a digit key that shows e acute", U'\u00E9', '2', '2'},
    CharacterCase{"a mark on a letter's place", U',', 'm', ','},
    CharacterCase{"a letter of another script", U'\u0444', 'a', 'a'},
    CharacterCase{"the space bar", U' ', ' ', ' '},
    CharacterCase{"a keypad operator", 0, '+', '+'},
    CharacterCase{"a key the layout adds, with a mark", U'<', 0, '<'},
    CharacterCase{"a key that gives neither", U'\u00E9', 0, 0}));

// alt chooses between the two prefixes: true is Alt and false is Ctrl.
struct NameCase {
    bool alt;
    char character;
    std::string_view name;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }

class CharacterChord : public ::testing::TestWithParam<NameCase> {};

TEST_P(CharacterChord, IsNamedAsScriptsNameIt) {
    const NameCase& c = GetParam();
    EXPECT_EQ(characterChord(c.alt, c.character), c.name);
    EXPECT_TRUE(keyPressFromName(c.name).has_value()) << c.name << " is no key name";
}

// Letters are written as capitals although the character passed in is lower case, and the space
// becomes the word Space. Digits and marks stand as they are.
INSTANTIATE_TEST_SUITE_P(Names, CharacterChord, ::testing::Values(
    NameCase{true, 'x', "Alt+X"},
    NameCase{false, 'c', "Ctrl+C"},
    NameCase{false, ' ', "Ctrl+Space"},
    NameCase{true, ' ', "Alt+Space"},
    NameCase{true, '1', "Alt+1"},
    NameCase{false, '[', "Ctrl+["},
    NameCase{true, '=', "Alt+="}));

}  // namespace
}  // namespace bc
