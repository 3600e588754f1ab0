/*
 * Decides for a browser key-down whether it becomes a game key press, a command to the page or
 * nothing, and whether the browser may still act on it. translateDomKeyDown runs through the cases
 * from the most special to the most general, and the first match wins, so their order is part of
 * the behaviour. Keys with names go through a fixed table, while characters are decoded from UTF-8
 * and become either a chord or a code page 437 code. No state is kept between events.
 */
#include "hosts/web/dom_keys.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "pc/code_page_437.h"
#include "pc/key_chords.h"

namespace bc {
namespace {

using Action = DomKeyOutcome::Action;

DomKeyOutcome named(const std::string& name) {
    // A name without a key press still returns true for keepFromBrowser, so a chord the PC lacks
    // is swallowed rather than handed to the browser.
    const std::optional<KeyPress> press = keyPressFromName(name);
    if (!press) return {Action::Nothing, {}, true};
    return {Action::Press, {*press, name}, true};
}

// The browser's names of the keys that are not characters, and the names
// scripts give them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 26> kNamedKeys{{
    {"Enter", "Enter"}, {"Escape", "Esc"}, {"Tab", "Tab"}, {"Backspace", "Backspace"},
    {"Home", "Home"}, {"End", "End"}, {"PageUp", "PgUp"}, {"PageDown", "PgDn"},
    {"ArrowUp", "Up"}, {"ArrowDown", "Down"}, {"ArrowLeft", "Left"}, {"ArrowRight", "Right"},
    {"Insert", "Ins"}, {"Delete", "Del"}, {"F1", "F1"}, {"F2", "F2"}, {"F3", "F3"}, {"F4", "F4"},
    {"F5", "F5"}, {"F6", "F6"}, {"F7", "F7"}, {"F8", "F8"}, {"F9", "F9"}, {"F10", "F10"},
    {"F11", "F11"}, {"F12", "F12"},
}};

std::optional<std::string_view> modifierName(std::string_view key) {
    if (key == "Shift") return "Shift";
    if (key == "Control") return "Ctrl";
    if (key == "Alt" || key == "AltGraph") return "Alt";
    if (key == "CapsLock") return "CapsLock";
    return std::nullopt;
}

// The character a key's place gives on a US layout, which the PC keyboard's
// codes are laid out on; 0 for a place that types none.
char usLayoutCharacter(std::string_view code) {
    // The length is tested first, which keeps the index in range and stops longer names that share
    // the prefix. "KeyA" gives 'a' and "Numpad4" gives '4'.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<char>(code[3] - 'A' + 'a');
    }
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') return code[5];
    if (code.size() == 7 && code.starts_with("Numpad") && code[6] >= '0' && code[6] <= '9') return code[6];
    static constexpr std::array<std::pair<std::string_view, char>, 17> kPlaces{{
        {"Space", ' '}, {"Minus", '-'}, {"Equal", '='}, {"BracketLeft", '['}, {"BracketRight", ']'},
        {"Backslash", '\\'}, {"IntlBackslash", '\\'}, {"Semicolon", ';'}, {"Quote", '\''},
        {"Backquote", '`'}, {"Comma", ','}, {"Period", '.'}, {"Slash", '/'},
        {"NumpadDivide", '/'}, {"NumpadMultiply", '*'}, {"NumpadSubtract", '-'}, {"NumpadAdd", '+'},
    }};
    for (const auto& [place, c] : kPlaces) {
        if (code == place) return c;
    }
    return 0;
}

// The one Unicode character of `key`, if it holds exactly one.
std::optional<char32_t> singleCharacter(std::string_view key) {
    if (key.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(key[0]);
    // The lead byte tells the length, and a mismatch with the whole string rejects names such as
    // "Enter", whose 'E' announces one byte. For "é" (C3 A9) the length is 2, the lead keeps 3,
    // and 3 * 64 + 0x29 gives 0xE9.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || length != key.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(key[i]);
        if ((next >> 6) != 2) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    return c;
}

// Ctrl with 0, =, - or + on the main keys or the keypad: the browser's zoom.
bool isZoomKey(const DomKeyDown& event) {
    // Either the character or the place is enough, so zooming works on layouts where the 0 key
    // types something else. Alt rules it out because Ctrl with Alt types characters.
    if (!event.ctrl || event.alt) return false;
    for (const std::string_view key : {"0", "=", "-", "+"}) {
        if (event.key == key) return true;
    }
    for (const std::string_view code : {"Digit0", "Equal", "Minus", "Numpad0", "NumpadAdd", "NumpadSubtract"}) {
        if (event.code == code) return true;
    }
    return false;
}

// Alt with the M key, by the layout as chords are named.
bool isMuteKey(const DomKeyDown& event) {
    if (!event.alt || event.ctrl) return false;
    const std::optional<char32_t> typed = singleCharacter(event.key);
    return typed && chordCharacter(*typed, usLayoutCharacter(event.code)) == 'm';
}

}  // namespace

DomKeyOutcome translateDomKeyDown(const DomKeyDown& event) {
    if (const std::optional<std::string_view> name = modifierName(event.key)) {
        return {Action::Press, {{KeyPress::Kind::ModifierOnly, 0, false}, std::string(*name)}, false};
    }
    if ((event.key == "Pause" || event.key == "Cancel") && event.ctrl) return named("Ctrl+Break");
    // Must come before the table of named keys, which would turn Alt+Enter into a chord for the
    // game. A held key repeats, so repeats are swallowed; otherwise full screen would flip back
    // and forth.
    if (event.key == "Enter" && event.alt) {
        return {event.repeat ? Action::Nothing : Action::ToggleFullscreen, {}, true};
    }
    if (isMuteKey(event)) return {event.repeat ? Action::Nothing : Action::ToggleMute, {}, true};
    // The default outcome does nothing and leaves the key to the browser. Tested after the chords
    // below, Ctrl+- would be swallowed or sent to the game.
    if (isZoomKey(event)) return {};
    for (const auto& [domName, name] : kNamedKeys) {
        if (event.key != domName) continue;
        if (name == "F5" || name == "F10" || name == "F11" || name == "F12") return {};
        if (name == "F6") {
            if (event.shift || event.ctrl || event.alt) return {};
            return {Action::LeaveGame, {}, true};
        }
        return named(namedKeyChord(name, {event.shift, event.ctrl, event.alt}));
    }
    const std::optional<char32_t> typed = singleCharacter(event.key);
    if (!typed) return {};  // dead keys, input methods, keys the PC has not
    // True when exactly one of Ctrl and Alt is held, which is why event.alt alone can tell
    // characterChord which one it is. With both held the key falls through and is typed as a plain
    // character.
    if ((event.ctrl || event.alt) && !(event.ctrl && event.alt)) {
        const char c = chordCharacter(*typed, usLayoutCharacter(event.code));
        if (c == 0) return {Action::Nothing, {}, true};
        return named(characterChord(event.alt, c));
    }
    // "é" becomes code 130 and keeps "é" as its name; a character outside the code page is
    // swallowed without a press.
    const std::optional<std::uint8_t> code = unicodeToCp437(*typed);
    // Codes 1..31 show pictures, but typed they would act as control keys.
    if (!code || *code < 32) return {Action::Nothing, {}, true};
    std::string name;
    // A space is spelled out, since a bare blank would be hard to tell apart as a key name.
    if (*typed == ' ') {
        name = "Space";
    } else {
        appendUtf8(name, *typed);
    }
    return {Action::Press, {{KeyPress::Kind::Character, *code, false}, std::move(name)}, true};
}

}  // namespace bc
