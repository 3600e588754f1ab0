// From SDL keyboard events to key presses of the PC keyboard's data model.
//
// Characters come from text input (SDL_TEXTINPUT), so that Shift, Caps Lock,
// dead keys, input methods and the player's layout are applied; they are
// mapped to code page 437.  Every other key comes from its key-down event and
// is named as headless scripts name keys ("Shift+F1", "Ctrl+C", "Alt+X",
// "Home"); the name gives the press, so a window and a script agree.
//
// The left Alt key makes Alt chords; the right Alt key (AltGr on many
// layouts) types the characters the layout gives it.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "pc/key_names.h"

namespace bc {

struct KeyDownOutcome {
    enum class Action {
        Press,             // `press` goes to the game
        LeaveToText,       // a character key: its text input event follows
        ToggleFullscreen,  // Alt+Enter: the window's, never the game's
        Screenshot,        // PrintScreen, or Alt+S where the desktop takes PrintScreen
        ToggleMute,        // Alt+M: sound off and on
        Nothing,           // a key without meaning here
    };
    Action action = Action::Nothing;
    NamedKeyPress press;

    friend bool operator==(const KeyDownOutcome&, const KeyDownOutcome&) = default;
};

// One key-down event (auto-repeats included): the key, its modifiers, and
// whether it is an auto-repeat.
KeyDownOutcome translateKeyDown(const SDL_Keysym& key, bool repeat);

// One text input event (UTF-8): a character press for each character that
// code page 437 has (control pictures aside), in order.
std::vector<NamedKeyPress> translateText(std::string_view utf8);

// The event sequence round the two functions above: the text input that
// follows a chord (Alt+A gives the text "a" too) is dropped, and so is an
// Enter held down from Alt+Enter.
class KeyTranslator {
public:
    KeyDownOutcome keyDown(const SDL_Keysym& key, bool repeat);
    void keyUp(const SDL_Keysym& key);
    std::vector<NamedKeyPress> text(std::string_view utf8);

private:
    bool dropText_ = false;
    bool enterFromToggle_ = false;
};

}  // namespace bc
