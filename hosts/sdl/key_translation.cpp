#include "hosts/sdl/key_translation.h"

#include <array>
#include <memory>
#include <optional>

#include "pc/code_page_437.h"
#include "pc/key_chords.h"
#include "pc/key_names.h"

namespace bc {
namespace {

using Action = KeyDownOutcome::Action;

KeyDownOutcome pressOutcome(KeyPress press, std::string name) {
    return {Action::Press, {press, std::move(name)}};
}

KeyDownOutcome namedOutcome(const std::string& name) {
    const std::optional<KeyPress> press = keyPressFromName(name);
    if (!press) return {};
    return pressOutcome(*press, name);
}

// The character a key gives on a US layout, the one the PC keyboard's codes
// are laid out on; 0 for a key that types none.
char usLayoutCharacter(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return static_cast<char>('a' + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return static_cast<char>('1' + (code - SDL_SCANCODE_1));
    switch (code) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_SPACE: return ' ';
    case SDL_SCANCODE_MINUS: return '-';
    case SDL_SCANCODE_EQUALS: return '=';
    case SDL_SCANCODE_LEFTBRACKET: return '[';
    case SDL_SCANCODE_RIGHTBRACKET: return ']';
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSBACKSLASH: return '\\';
    case SDL_SCANCODE_NONUSHASH: return '#';
    case SDL_SCANCODE_SEMICOLON: return ';';
    case SDL_SCANCODE_APOSTROPHE: return '\'';
    case SDL_SCANCODE_GRAVE: return '`';
    case SDL_SCANCODE_COMMA: return ',';
    case SDL_SCANCODE_PERIOD: return '.';
    case SDL_SCANCODE_SLASH: return '/';
    default: return 0;
    }
}

// The keypad keys that type a character: the operators always, the digits
// and the point with Num Lock on.
char keypadCharacter(SDL_Scancode code, bool numLock) {
    switch (code) {
    case SDL_SCANCODE_KP_DIVIDE: return '/';
    case SDL_SCANCODE_KP_MULTIPLY: return '*';
    case SDL_SCANCODE_KP_MINUS: return '-';
    case SDL_SCANCODE_KP_PLUS: return '+';
    default: break;
    }
    if (!numLock) return 0;
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) return static_cast<char>('1' + (code - SDL_SCANCODE_KP_1));
    if (code == SDL_SCANCODE_KP_0) return '0';
    if (code == SDL_SCANCODE_KP_PERIOD) return '.';
    return 0;
}

bool isEnter(SDL_Scancode code) { return code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER; }

// A key that types a character; its text input event, not its key-down,
// gives the character.
bool isCharacterKey(const SDL_Keysym& key) {
    if (keypadCharacter(key.scancode, (key.mod & KMOD_NUM) != 0) != 0) return true;
    if (usLayoutCharacter(key.scancode) != 0) return true;
    // Keys a layout adds: their symbol is the character they type.
    return key.sym >= SDLK_SPACE && key.sym < SDLK_SCANCODE_MASK && key.sym != SDLK_DELETE;
}

// The character a chord (Ctrl or Alt with a character key) is named after,
// by the PC's rule, from the character the layout gives the key and the
// one its place gives (the keypad's by Num Lock).
char chordCharacterOf(const SDL_Keysym& key) {
    const char keypad = keypadCharacter(key.scancode, (key.mod & KMOD_NUM) != 0);
    const char32_t typed = key.sym >= 0 && key.sym < SDLK_SCANCODE_MASK ? static_cast<char32_t>(key.sym) : 0;
    return chordCharacter(typed, keypad != 0 ? keypad : usLayoutCharacter(key.scancode));
}

// The keys named by headless scripts, other than the character keys.
const char* namedKey(SDL_Scancode code, bool numLock) {
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        static constexpr std::array<const char*, 12> kFunctionKeys{
            "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
        return kFunctionKeys[code - SDL_SCANCODE_F1];
    }
    switch (code) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return "Enter";
    case SDL_SCANCODE_ESCAPE: return "Esc";
    case SDL_SCANCODE_TAB: return "Tab";
    case SDL_SCANCODE_BACKSPACE: return "Backspace";
    case SDL_SCANCODE_HOME: return "Home";
    case SDL_SCANCODE_UP: return "Up";
    case SDL_SCANCODE_PAGEUP: return "PgUp";
    case SDL_SCANCODE_LEFT: return "Left";
    case SDL_SCANCODE_RIGHT: return "Right";
    case SDL_SCANCODE_END: return "End";
    case SDL_SCANCODE_DOWN: return "Down";
    case SDL_SCANCODE_PAGEDOWN: return "PgDn";
    case SDL_SCANCODE_INSERT: return "Ins";
    case SDL_SCANCODE_DELETE: return "Del";
    default: break;
    }
    if (numLock) return nullptr;
    // Without Num Lock the keypad is the cursor block's twin.
    switch (code) {
    case SDL_SCANCODE_KP_7: return "Home";
    case SDL_SCANCODE_KP_8: return "Up";
    case SDL_SCANCODE_KP_9: return "PgUp";
    case SDL_SCANCODE_KP_4: return "Left";
    case SDL_SCANCODE_KP_6: return "Right";
    case SDL_SCANCODE_KP_1: return "End";
    case SDL_SCANCODE_KP_2: return "Down";
    case SDL_SCANCODE_KP_3: return "PgDn";
    case SDL_SCANCODE_KP_0: return "Ins";
    case SDL_SCANCODE_KP_PERIOD: return "Del";
    default: return nullptr;
    }
}

// Shift, Ctrl, Alt and the lock keys on their own.
const char* modifierKey(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return "Shift";
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return "Ctrl";
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_MODE: return "Alt";
    case SDL_SCANCODE_CAPSLOCK: return "CapsLock";
    case SDL_SCANCODE_NUMLOCKCLEAR: return "NumLock";
    case SDL_SCANCODE_SCROLLLOCK: return "ScrollLock";
    default: return nullptr;
    }
}

}  // namespace

KeyDownOutcome translateKeyDown(const SDL_Keysym& key, bool repeat) {
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    const bool numLock = (key.mod & KMOD_NUM) != 0;

    if (const char* name = modifierKey(key.scancode)) {
        return pressOutcome({KeyPress::Kind::ModifierOnly, 0, false}, name);
    }
    if (alt && isEnter(key.scancode)) return {repeat ? Action::Nothing : Action::ToggleFullscreen, {}};
    if (key.scancode == SDL_SCANCODE_PRINTSCREEN) {
        if (ctrl) return pressOutcome({KeyPress::Kind::Extended, 114, false}, "Ctrl+PrtSc");
        return {repeat ? Action::Nothing : Action::Screenshot, {}};
    }
    if (key.scancode == SDL_SCANCODE_PAUSE) {
        if (ctrl) return pressOutcome({KeyPress::Kind::CtrlBreak, 0, false}, "Ctrl+Break");
        return {};
    }
    if (const char* name = namedKey(key.scancode, numLock)) return namedOutcome(namedKeyChord(name, {shift, ctrl, alt}));
    if (!isCharacterKey(key)) return {};
    const bool leftAlt = (key.mod & KMOD_LALT) != 0;
    // The window's own chords, by the letter the layout gives: no prompt of the game reads them.
    if (leftAlt && !ctrl && (key.sym == SDLK_s || key.sym == SDLK_m)) {
        return {repeat ? Action::Nothing : key.sym == SDLK_s ? Action::Screenshot : Action::ToggleMute, {}};
    }
    if (!leftAlt && !ctrl) return {Action::LeaveToText, {}};
    const char c = chordCharacterOf(key);
    if (c == 0) return {};
    return namedOutcome(characterChord(leftAlt, c));
}

std::vector<NamedKeyPress> translateText(std::string_view utf8) {
    std::vector<NamedKeyPress> presses;
    const std::string text(utf8);
    // UTF-32 in the machine's byte order, ended by a 0 (the terminator is converted too).
    const char* utf32 = SDL_BYTEORDER == SDL_LIL_ENDIAN ? "UTF-32LE" : "UTF-32BE";
    const std::unique_ptr<Uint32, decltype(&SDL_free)> characters(
        reinterpret_cast<Uint32*>(SDL_iconv_string(utf32, "UTF-8", text.c_str(), text.size() + 1)), &SDL_free);
    if (!characters) return presses;
    for (const Uint32* c = characters.get(); *c != 0; ++c) {
        const std::optional<std::uint8_t> code = unicodeToCp437(*c);
        // Codes 1..31 show pictures, but typed they would act as control keys.
        if (!code || *code < 32) continue;
        std::string name;
        if (*c == ' ') {
            name = "Space";
        } else {
            appendUtf8(name, *c);
        }
        presses.push_back({{KeyPress::Kind::Character, *code, false}, std::move(name)});
    }
    return presses;
}

KeyDownOutcome KeyTranslator::keyDown(const SDL_Keysym& key, bool repeat) {
    if (enterFromToggle_ && isEnter(key.scancode)) return {};
    KeyDownOutcome outcome = translateKeyDown(key, repeat);
    if (outcome.action == Action::ToggleFullscreen) enterFromToggle_ = true;
    dropText_ = outcome.action != Action::LeaveToText && isCharacterKey(key);
    return outcome;
}

void KeyTranslator::keyUp(const SDL_Keysym& key) {
    if (isEnter(key.scancode)) enterFromToggle_ = false;
    dropText_ = false;
}

std::vector<NamedKeyPress> KeyTranslator::text(std::string_view utf8) {
    if (dropText_) {
        dropText_ = false;
        return {};
    }
    return translateText(utf8);
}

}  // namespace bc
