// Key names, as headless scripts write them and as the trace records presses:
// "a", "A", "1", ",", "Enter", "Esc", "Space", "Tab", "Backspace", "Up",
// "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del",
// "F1".."F12", each optionally after "Shift+", "Ctrl+" or "Alt+";
// "Ctrl+Break", "Ctrl+PrtSc"; and a modifier or lock key alone: "Shift",
// "Ctrl", "Alt", "CapsLock", "NumLock", "ScrollLock".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/key_press.h"

namespace bc {

// The key press a name stands for, by the PC keyboard's data model; nullopt
// for a name that is not a key.  A real key that the model gives no code
// (Ctrl+Up, Alt+Enter) is an Extended press with code 0, which every reader
// ignores.
std::optional<KeyPress> keyPressFromName(std::string_view name);

// A press as a real-time host delivers it, with its name for the trace.
struct NamedKeyPress {
    KeyPress press;
    std::string name;

    friend bool operator==(const NamedKeyPress&, const NamedKeyPress&) = default;
};

}  // namespace bc
