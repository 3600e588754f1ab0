// How a field of a question file looks on the question screen, as far as
// the question check warns of it and the converter refuses it alike: blanks
// around a text show as nothing.
#pragma once

#include <string_view>

namespace bc {

// The text without the blanks and tabs around it.
constexpr std::string_view withoutOuterBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Not empty, but nothing but blanks: the field shows as nothing.
constexpr bool onlyBlanks(std::string_view text) { return !text.empty() && withoutOuterBlanks(text).empty(); }

// Two answers a player cannot tell apart: the same once the blanks around
// them are dropped.
constexpr bool lookAlike(std::string_view a, std::string_view b) { return withoutOuterBlanks(a) == withoutOuterBlanks(b); }

}  // namespace bc
