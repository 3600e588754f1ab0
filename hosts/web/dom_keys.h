// From the browser's key-down events to key presses of the PC keyboard's
// data model, named as headless scripts name keys, so that the page, the
// window and a script agree.
//
// A key-down event carries the key's meaning on the player's layout (`key`:
// "a", "A", "é", "Enter", "ArrowUp", "F1", "Shift" ...) and its place (`code`:
// "KeyA", "Digit1", "Numpad4" ...).  Characters come from `key`, with the
// layout, Shift and Caps Lock applied; Ctrl and Alt chords are named after a
// letter by the layout and after any other key by its place, as the PC
// keyboard's codes go.  Ctrl and Alt together (AltGr on many layouts) type
// the character the layout gives.
#pragma once

#include <string_view>

#include "pc/key_names.h"

namespace bc {

struct DomKeyDown {
    std::string_view key;
    std::string_view code;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool repeat = false;
};

struct DomKeyOutcome {
    enum class Action : std::uint8_t {
        Press,             // `press` goes to the game
        ToggleFullscreen,  // Alt+Enter, as in the window
        Nothing,           // no key of the PC's
    };
    Action action = Action::Nothing;
    NamedKeyPress press;
    // The browser does nothing of its own with the key (scrolling, help,
    // menus, copying): every key but the few left to it, F5 (reload), F11
    // (full screen) and F12 (developer tools), which the game has no use for.
    bool keepFromBrowser = false;

    friend bool operator==(const DomKeyOutcome&, const DomKeyOutcome&) = default;
};

DomKeyOutcome translateDomKeyDown(const DomKeyDown& event);

}  // namespace bc
