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
        ToggleMute,        // Alt+M, as in the window
        LeaveGame,         // F6: the page's controls take the focus
        Nothing,           // no key of the PC's
    };
    Action action = Action::Nothing;
    NamedKeyPress press;
    // The browser does nothing of its own with the key (scrolling, help,
    // menus, copying): every key but the few left to it, which the game has
    // no use for: F5 (reload), F10 (the browser's menu), F11 (full screen),
    // F12 (developer tools), F6 with a modifier, and the zoom keys Ctrl+0,
    // Ctrl+=, Ctrl+- and Ctrl++, so that a player can always make the page
    // larger (on the PC Ctrl+- rings the bell in a line entry).
    bool keepFromBrowser = false;

    friend bool operator==(const DomKeyOutcome&, const DomKeyOutcome&) = default;
};

DomKeyOutcome translateDomKeyDown(const DomKeyDown& event);

}  // namespace bc
