// Reads a decimal number the same way in every build: the C++ library of the
// web build has no std::from_chars for floating point.
#pragma once

#include <optional>
#include <string_view>

namespace bc {

struct DecimalNumber {
    double value = 0;
    // The number rounded once to the nearest float (infinite beyond its
    // range): not the double rounded again, which can differ.
    float single = 0;
    // Too large for a double (value is infinite) or too small (value is 0
    // though a digit is not).
    bool outOfRange = false;
};

// Digits with at most one point among or around them (at least one digit),
// then optionally an exponent: E or e, a sign, digits.  Nothing else, not
// even blanks; anything else gives nothing.  Rounded to the nearest double,
// and to the nearest float.
std::optional<DecimalNumber> parseDecimalNumber(std::string_view text);

}  // namespace bc
