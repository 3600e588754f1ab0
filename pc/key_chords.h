// The PC keyboard's rule for a key held with modifiers, and how such a
// chord is named (as headless scripts and the trace name it), for every
// host that translates its own key events.
//
// One modifier counts, as the PC keyboard takes them: Alt, then Ctrl, then
// Shift.  A chord of Ctrl or Alt with a character key is named after a
// letter as the player's layout gives it, and after any other key by its
// place on the US layout, which the PC keyboard's codes are laid out on
// (Alt+1 is the key left of 2 on any layout).
#pragma once

#include <string>
#include <string_view>

namespace bc {

struct HeldModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// A key that types no character ("F1", "Left", "Enter" ...) with the one
// modifier that counts: "Alt+F1", "Ctrl+Left", "Shift+Tab", or the key alone.
std::string namedKeyChord(std::string_view key, const HeldModifiers& held);

// The character a Ctrl or Alt chord on a character key is named after:
// `typed` is the character the layout gives the key (0 when none), `place`
// the one its place gives on the US layout (0 when none).  A letter goes by
// the layout; any other key by its place, except where a layout puts a
// mark on a letter's place; a layout without Latin letters by the letter of
// the place.  0 when the key gives neither.
char chordCharacter(char32_t typed, char place);

// The name of the chord of Alt (or else Ctrl) with the character that
// chordCharacter gave: "Alt+X", "Ctrl+C", "Ctrl+Space", "Alt+1".
std::string characterChord(bool alt, char character);

}  // namespace bc
