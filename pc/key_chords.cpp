/*
 * Spells key chords as text such as "Ctrl+A"; chordCharacter lowers letters to one form, and
 * characterChord raises them again for the name.
 */
#include "pc/key_chords.h"

namespace bc {
namespace {

bool isLowerLetter(char32_t c) { return c >= 'a' && c <= 'z'; }
bool isUpperLetter(char32_t c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::string namedKeyChord(std::string_view key, const HeldModifiers& held) {
    // Only one modifier is named: Alt hides Ctrl, and Ctrl hides Shift.
    const char* prefix = held.alt ? "Alt+" : held.ctrl ? "Ctrl+" : held.shift ? "Shift+" : "";
    return prefix + std::string(key);
}

char chordCharacter(char32_t typed, char place) {
    if (isLowerLetter(typed)) return static_cast<char>(typed);
    if (isUpperLetter(typed)) return static_cast<char>(typed - 'A' + 'a');
    // Past typed letters, a place that is not a letter wins: '!' at '1' gives '1', but ';' at 'q'
    // gives ';'.
    if (place != 0 && !isLowerLetter(static_cast<unsigned char>(place))) return place;
    if (typed >= ' ' && typed <= '~') return static_cast<char>(typed);
    return place;
}

std::string characterChord(bool alt, char character) {
    std::string name = alt ? "Alt+" : "Ctrl+";
    if (character == ' ') {
        name += "Space";
    } else if (isLowerLetter(static_cast<unsigned char>(character))) {
        name += static_cast<char>(character - 'a' + 'A');
    } else {
        name += character;
    }
    return name;
}

}  // namespace bc
