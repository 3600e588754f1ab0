/*
 * Turns a key name into the KeyPress it stands for. keyPressFromName first settles the names that
 * are complete in themselves, then strips at most one modifier prefix and passes the rest to
 * baseKey. That sends a single character to printableKey, looks longer names up in kNamedKeys and
 * leaves the remainder to functionKey. An empty optional means the name is no key, whereas a key
 * without a code gives kUncoded.
 */
#include "pc/key_names.h"

#include <array>
#include <cstdint>

namespace bc {
namespace {

// The numeric values index NamedKey::byModifier and the first-code tables in functionKey, so the
// order here and there must agree.
enum class Modifier { None, Shift, Ctrl, Alt };

constexpr KeyPress character(int code) {
    return {KeyPress::Kind::Character, static_cast<std::uint8_t>(code), false};
}
constexpr KeyPress extended(int code) {
    return {KeyPress::Kind::Extended, static_cast<std::uint8_t>(code), false};
}

// A key the PC keyboard gives no code for (Ctrl+Up, Alt+Enter ...): extended
// code 0, which is not one the keyboard knows, so every reader ignores it.
constexpr KeyPress kUncoded = extended(0);

// The named keys other than the function keys, alone and with Shift, Ctrl
// or Alt.  Shift leaves the codes of the cursor-block keys as they are.
struct NamedKey {
    std::string_view name;
    std::array<KeyPress, 4> byModifier;  // indexed by Modifier
};
constexpr std::array<NamedKey, 15> kNamedKeys{{
    {"Enter", {character(13), character(13), character(10), kUncoded}},
    {"Esc", {character(27), character(27), character(27), kUncoded}},
    {"Space", {character(32), character(32), character(32), kUncoded}},
    {"Tab", {character(9), extended(15), kUncoded, kUncoded}},
    {"Backspace", {character(8), character(8), character(127), kUncoded}},
    {"Home", {extended(71), extended(71), extended(119), kUncoded}},
    {"Up", {extended(72), extended(72), kUncoded, kUncoded}},
    {"PgUp", {extended(73), extended(73), extended(132), kUncoded}},
    {"Left", {extended(75), extended(75), extended(115), kUncoded}},
    {"Right", {extended(77), extended(77), extended(116), kUncoded}},
    {"End", {extended(79), extended(79), extended(117), kUncoded}},
    {"Down", {extended(80), extended(80), kUncoded, kUncoded}},
    {"PgDn", {extended(81), extended(81), extended(118), kUncoded}},
    {"Ins", {extended(82), extended(82), kUncoded, kUncoded}},
    {"Del", {extended(83), extended(83), kUncoded, kUncoded}},
}};

// The letter keys' codes, which Alt with a letter gives, from A to Z.
constexpr std::array<std::uint8_t, 26> kLetterKeyCodes{
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,
};

// Shift on the keys of the US layout that do not hold letters.
constexpr std::string_view kUnshifted = "1234567890-=[]\\;',./`";
// Matches kUnshifted position by position: '2' is at index 1 there, and '@' at index 1 here. A
// character added to one string needs its partner in the other.
constexpr std::string_view kShifted = "!@#$%^&*()_+{}|:\"<>?~";

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::optional<KeyPress> functionKey(std::string_view name, Modifier modifier) {
    if (name.size() < 2 || name[0] != 'F') return std::nullopt;
    const std::string_view digits = name.substr(1);
    // Refuses "F0" and also forms such as "F01", so each function key has one spelling.
    if (digits[0] == '0') return std::nullopt;
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
        // Checked after each digit, so a long run of digits stops early and n cannot overflow.
        if (n > 12) return std::nullopt;
    }
    // F1..F10 count on from 59, 84, 94 or 104; F11 and F12 from 133, 135, 137 or 139.
    static constexpr std::array<int, 4> kFirstOfTen{59, 84, 94, 104};
    static constexpr std::array<int, 4> kFirstOfEleven{133, 135, 137, 139};
    const auto m = static_cast<std::size_t>(modifier);
    const bool eleven = n == 11 || n == 12;
    // Ctrl+F3 gives 94 + 3 - 1 = 96, and Alt+F12 gives 139 + 12 - 11 = 140.
    KeyPress press = extended(eleven ? kFirstOfEleven[m] + n - 11 : kFirstOfTen[m] + n - 1);
    press.helpKey = n == 1;
    return press;
}

std::optional<KeyPress> printableKey(char c, Modifier modifier) {
    switch (modifier) {
    case Modifier::None: return character(static_cast<unsigned char>(c));
    case Modifier::Shift: {
        if (isLetter(c)) return character(upper(c));
        // A character that is not in kUnshifted, such as '!', is taken as already shifted and
        // keeps its own code.
        const std::size_t at = kUnshifted.find(c);
        return character(static_cast<unsigned char>(at == std::string_view::npos ? c : kShifted[at]));
    }
    case Modifier::Ctrl:
        // Ctrl with A to Z gives 1 to 26 in either case: 'c' becomes 'C' - 'A' + 1 = 3.
        if (isLetter(c)) return character(upper(c) - 'A' + 1);
        switch (c) {
        case '2': return extended(3);
        case '6': return character(30);
        case '-': return character(31);
        case '[': return character(27);
        case '\\': return character(28);
        case ']': return character(29);
        default: return kUncoded;
        }
    case Modifier::Alt:
        if (isLetter(c)) return extended(kLetterKeyCodes[static_cast<std::size_t>(upper(c) - 'A')]);
        // 1 to 9 give 120 to 128, and the next three keys of the row, 0, - and =, continue with
        // 129 to 131.
        if (c >= '1' && c <= '9') return extended(120 + (c - '1'));
        if (c == '0') return extended(129);
        if (c == '-') return extended(130);
        if (c == '=') return extended(131);
        return kUncoded;
    }
    // Reached only by a value outside the four modifiers, as every case above returns.
    return std::nullopt;
}

std::optional<KeyPress> baseKey(std::string_view name, Modifier modifier) {
    if (name.size() == 1) {
        const char c = name[0];
        // Leaves printable ASCII without the blank, so the space bar is named only by "Space".
        // Bytes from 0x80 up fail one of the two tests whether char is signed or not.
        if (c <= ' ' || c > '~') return std::nullopt;
        return printableKey(c, modifier);
    }
    for (const NamedKey& key : kNamedKeys) {
        if (name == key.name) return key.byModifier[static_cast<std::size_t>(modifier)];
    }
    return functionKey(name, modifier);
}

}  // namespace

std::optional<KeyPress> keyPressFromName(std::string_view name) {
    if (name == "Shift" || name == "Ctrl" || name == "Alt" || name == "CapsLock" || name == "NumLock" ||
        name == "ScrollLock") {
        return KeyPress{KeyPress::Kind::ModifierOnly, 0, false};
    }
    // This name and the next must be compared before the prefixes are stripped: baseKey knows
    // neither "Break" nor "PrtSc" and would give nullopt.
    if (name == "Ctrl+Break") return KeyPress{KeyPress::Kind::CtrlBreak, 0, false};
    if (name == "Ctrl+PrtSc") return extended(114);
    static constexpr std::array<std::pair<std::string_view, Modifier>, 3> kPrefixes{{
        {"Shift+", Modifier::Shift},
        {"Ctrl+", Modifier::Ctrl},
        {"Alt+", Modifier::Alt},
    }};
    for (const auto& [prefix, modifier] : kPrefixes) {
        // The size test requires something after the prefix, so "Shift+" alone is no key, while
        // "Shift++" is the plus character. Only one prefix is removed: "Ctrl+Alt+A" leaves
        // "Alt+A", which baseKey does not know.
        if (name.size() > prefix.size() && name.starts_with(prefix)) {
            return baseKey(name.substr(prefix.size()), modifier);
        }
    }
    return baseKey(name, Modifier::None);
}

}  // namespace bc
