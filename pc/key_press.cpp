#include "pc/key_press.h"

namespace bc {

bool isKnownExtendedCode(std::uint8_t code) {
    const auto within = [code](int first, int last) { return code >= first && code <= last; };
    return code == 3           // Ctrl+2
        || code == 15          // Shift+Tab
        || within(16, 25)      // Alt+Q .. Alt+P
        || within(30, 38)      // Alt+A .. Alt+L
        || within(44, 50)      // Alt+Z .. Alt+M
        || within(59, 68)      // F1 .. F10
        || within(71, 73)      // Home, Up, PgUp
        || code == 75 || code == 77  // Left, Right
        || within(79, 83)      // End, Down, PgDn, Ins, Del
        || within(84, 113)     // Shift, Ctrl, Alt with F1 .. F10
        || within(114, 119)    // Ctrl+PrtSc, Ctrl+Left/Right/End/PgDn/Home
        || within(120, 131)    // Alt+1 .. Alt+=
        || within(132, 140);   // Ctrl+PgUp, F11, F12 and their modified forms
}

}  // namespace bc
