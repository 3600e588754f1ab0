/*
 * Checks a number's whole form by hand before the C library converts it, so that strtod's wider
 * grammar (blanks, signs, hex, "inf") never gets through.
 */
#include "pc/decimal_number.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace bc {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<DecimalNumber> parseDecimalNumber(std::string_view text) {
    std::size_t at = 0;
    int digits = 0;
    bool nonZero = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        if (isDigit(text[at])) {
            ++digits;
            nonZero = nonZero || text[at] != '0';
        } else if (text[at] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Refuses "", "." and "E5", while "5." and ".5" pass with one digit.
    if (digits == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t exponentStart = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        // An exponent needs a digit of its own: "1E+" gives nothing.
        if (at == exponentStart) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    // The form is checked above, so strtod reads all of it (the program keeps
    // the C locale, whose point is '.').
    const std::string terminated(text);
    DecimalNumber number;
    number.value = std::strtod(terminated.c_str(), nullptr);
    number.single = std::strtof(terminated.c_str(), nullptr);
    // nonZero looks at the digits before the exponent only, so "0E5" is a plain zero, while
    // "1E-400" becomes 0 and counts as out of range.
    number.outOfRange = std::isinf(number.value) || (number.value == 0 && nonZero);
    return number;
}

}  // namespace bc
