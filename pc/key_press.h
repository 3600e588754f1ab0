// A key press as the PC keyboard's data model gives it: a character code or
// an extended code, and the few presses that are neither.
#pragma once

#include <cstdint>

namespace bc {

// One key press of the PC keyboard's data model.
struct KeyPress {
    enum class Kind : std::uint8_t {
        Character,     // code is the character code 0..255 (Enter 13, Esc 27, Ctrl+A 1 ...)
        Extended,      // code is the PC extended code (F1 59, Up 72 ...)
        CtrlBreak,     // neither a character nor an extended code
        ModifierOnly,  // Shift, Ctrl, Alt or a lock key alone: ends a pause, queues nothing
    };
    Kind kind = Kind::Character;
    std::uint8_t code = 0;
    // The physical F1 key, alone or with Shift, Ctrl or Alt: the help-key trap
    // looks at the key itself, not at the code the modifiers give it.
    bool helpKey = false;

    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// The extended codes the PC keyboard gives (F1 59, Up 72, Alt+X 45, ...).  An
// extended press with any other code is a key without a code, which every
// reader ignores as if it had not been pressed.
bool isKnownExtendedCode(std::uint8_t code);

}  // namespace bc
