// Reading a typed line as a text or as a number, the way the line entry
// accepts or refuses it.  Separate from the editor so that it can be tested
// alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bc {

// A text: leading blanks, tabs and line feeds skipped; either a quoted text
// (up to the next quote or the line's end, blanks after it skipped) or the
// text up to the first comma without its trailing blanks.  Anything left over
// (a comma, text after the closing quote) refuses the line: nullopt.
std::optional<std::string> parseTextEntry(std::string_view line);

// A number: decimal with sign, point and exponent (E or D; blanks, tabs and
// line feeds inside are skipped), &H hexadecimal, &O or & octal, and one type
// mark ! # % &.  Only blanks may follow.  An empty line is 0.
//
// &H and &O numbers are the whole numbers their digits write (&HFFFF is
// 65535).  A decimal number with % or & is rounded to a whole number (ties
// to even).  With % the number must lie in -32768..32767, with & in
// -2147483648..2147483647.  Every value is then rounded to single precision;
// beyond its range, or its type mark's, the entry is Overflow.
struct NumberEntry {
    enum class Status { Accepted, Rejected, Overflow };
    Status status = Status::Rejected;
    float value = 0;
};
NumberEntry parseNumberEntry(std::string_view line);

}  // namespace bc
