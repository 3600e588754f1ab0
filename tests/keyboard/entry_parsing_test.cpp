// Reading a typed line as a number or a text.
#include "platform/keyboard/entry_parsing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace bc {
namespace {

using Status = NumberEntry::Status;

// One typed line and the reading expected of it. Rows for Overflow and Rejected leave out the
// value: the test compares it for Accepted rows alone, so the default 0 says nothing there.
struct NumberCase {
    std::string line;
    Status status;
    float value = 0;
};

// googletest finds this operator by argument-dependent lookup and prints a failing case with it.
// The quotes show where blanks begin and end, so " 12 " and "12" can be told apart.
std::ostream& operator<<(std::ostream& out, const NumberCase& c) { return out << '"' << c.line << '"'; }

class NumberEntryTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberEntryTest, ReadsTheLine) {
    const NumberCase& c = GetParam();
    const NumberEntry entry = parseNumberEntry(c.line);
    ASSERT_EQ(entry.status, c.status);
    if (c.status == Status::Accepted) {
        // There is no tolerance: the expected literal is itself the float the line must round to,
        // so a result one step away fails.
        EXPECT_EQ(entry.value, c.value);
        // EXPECT_EQ takes -0 and 0 as equal, so the sign bit is looked at separately. "-0",
        // "-1E-46" and "-0.4%" reach zero from the negative side and must come back as plain 0.
        EXPECT_FALSE(std::signbit(entry.value) && entry.value == 0) << "negative zero";
    }
}

// An empty or blank line counts as 0. Blanks, tabs and line feeds before the number are skipped,
// and a blank or tab between its parts drops out, so "1 . 5" is 1.5. E and D start an exponent:
// "25E-1" is 25 / 10 = 2.5. 16777217 is 2^24 + 1, halfway between the floats 16777216 and
// 16777218, and the tie goes to the even one. Zero digits stay 0 even with an exponent too long
// for 32 bits.
INSTANTIATE_TEST_SUITE_P(Decimal, NumberEntryTest, ::testing::Values(
    NumberCase{"", Status::Accepted, 0},
    NumberCase{"   ", Status::Accepted, 0},
    NumberCase{" 12 ", Status::Accepted, 12},
    NumberCase{"\t\n12 ", Status::Accepted, 12},
    NumberCase{"1\t2", Status::Accepted, 12},
    NumberCase{"1 2", Status::Accepted, 12},
    NumberCase{"1 000", Status::Accepted, 1000},
    NumberCase{"- 5", Status::Accepted, -5},
    NumberCase{"+7", Status::Accepted, 7},
    NumberCase{"-2.5", Status::Accepted, -2.5f},
    NumberCase{".5", Status::Accepted, 0.5f},
    NumberCase{"5.", Status::Accepted, 5},
    NumberCase{"+.5", Status::Accepted, 0.5f},
    NumberCase{"-.5", Status::Accepted, -0.5f},
    NumberCase{"00012.500", Status::Accepted, 12.5f},
    NumberCase{"1 . 5", Status::Accepted, 1.5f},
    NumberCase{"0.1", Status::Accepted, 0.1f},
    NumberCase{"-0", Status::Accepted, 0},
    NumberCase{"16777217", Status::Accepted, 16777216.0f},
    NumberCase{"1E3", Status::Accepted, 1000},
    NumberCase{"1e3", Status::Accepted, 1000},
    NumberCase{"1D3", Status::Accepted, 1000},
    NumberCase{"1d+3", Status::Accepted, 1000},
    NumberCase{"1.5E+2", Status::Accepted, 150},
    NumberCase{"1.E2", Status::Accepted, 100},
    NumberCase{"1E 3", Status::Accepted, 1000},
    NumberCase{"1e-3", Status::Accepted, 0.001f},
    NumberCase{"1D-1", Status::Accepted, 0.1f},
    NumberCase{"25E-1", Status::Accepted, 2.5f},
    NumberCase{"1E-50", Status::Accepted, 0},
    NumberCase{"1E-400", Status::Accepted, 0},
    NumberCase{"3.4E38", Status::Accepted, 3.4e38f},
    NumberCase{"0E999999999999", Status::Accepted, 0},
    NumberCase{"000000000000000000000000000000000000000000000000000000000001", Status::Accepted, 1}));

// A number must fit a float, and # does not widen that: "1E39#" overflows like "1E39". With % it
// must also fit -32768 to 32767, with & -2147483648 to 2147483647. Digits after &H are a positive
// count, not a bit pattern: "&HFFFF%" is 65535 and overflows instead of becoming -1. An exponent
// too long for a 32-bit integer still ends as Overflow, not as Rejected.
INSTANTIATE_TEST_SUITE_P(Overflow, NumberEntryTest, ::testing::Values(
    NumberCase{"1E39", Status::Overflow},
    NumberCase{"-1E39", Status::Overflow},
    NumberCase{"1e39", Status::Overflow},
    NumberCase{"1E400", Status::Overflow},
    NumberCase{"1E999999999999", Status::Overflow},
    NumberCase{"1E39#", Status::Overflow},
    NumberCase{"32768%", Status::Overflow},
    NumberCase{"-32769%", Status::Overflow},
    NumberCase{"2147483648&", Status::Overflow},
    NumberCase{"&HFFFF%", Status::Overflow},
    NumberCase{"&H8000%", Status::Overflow},
    NumberCase{"&H80000000&", Status::Overflow},
    NumberCase{"&H100000000&", Status::Overflow},
    NumberCase{"&HFFFFFFFF&", Status::Overflow}));

// The marks % and & round to a whole number with ties to even: "2.5%" gives 2, "3.5%" gives 4 and
// "-1.5%" gives -2. With ! and # the fraction stays. The range is checked on the whole number,
// before it becomes a float: 2147483647 passes for & although the nearest float is 2147483648, one
// past the limit.
INSTANTIATE_TEST_SUITE_P(TypeMarks, NumberEntryTest, ::testing::Values(
    NumberCase{"1.5!", Status::Accepted, 1.5f},
    NumberCase{"1.5#", Status::Accepted, 1.5f},
    NumberCase{"1.5 #", Status::Accepted, 1.5f},
    NumberCase{"32767%", Status::Accepted, 32767},
    NumberCase{"-32768%", Status::Accepted, -32768},
    NumberCase{"2.5%", Status::Accepted, 2},
    NumberCase{"3.5%", Status::Accepted, 4},
    NumberCase{"1.5%", Status::Accepted, 2},
    NumberCase{"0.5%", Status::Accepted, 0},
    NumberCase{"-1.5%", Status::Accepted, -2},
    NumberCase{"40000&", Status::Accepted, 40000},
    NumberCase{"2147483647&", Status::Accepted, 2147483648.0f}));

// &H starts hexadecimal digits, &O or a bare & octal ones: "&17" is 1 * 8 + 7 = 15. The first & is
// the prefix and a last & the type mark. Without a mark there is no 16-bit or 32-bit limit:
// "&H10000" is 65536, and "&HFFFFFFFF" is 4294967295, whose nearest float is 4294967296.
INSTANTIATE_TEST_SUITE_P(Words, NumberEntryTest, ::testing::Values(
    NumberCase{"&H10", Status::Accepted, 16},
    NumberCase{"&h1f", Status::Accepted, 31},
    NumberCase{"&O17", Status::Accepted, 15},
    NumberCase{"&o17", Status::Accepted, 15},
    NumberCase{"&17", Status::Accepted, 15},
    NumberCase{" &H10 ", Status::Accepted, 16},
    NumberCase{"&H7FFF", Status::Accepted, 32767},
    NumberCase{"&H8000", Status::Accepted, 32768},
    NumberCase{"&HFFFF", Status::Accepted, 65535},
    NumberCase{"&H10000", Status::Accepted, 65536},
    NumberCase{"&O200000", Status::Accepted, 65536},
    NumberCase{"&HFFFF&", Status::Accepted, 65535},
    NumberCase{"&HFFFFFFFF", Status::Accepted, 4294967296.0f},
    NumberCase{"&H0000000010", Status::Accepted, 16}));

// These lines break the form of a number, which is reported apart from a value that is too large.
// A point needs a digit beside it, an exponent takes no point, and a second type mark is refused.
// Word numbers are stricter than decimal ones: "&H1 0" fails while "1 2" is read, no sign may
// stand before the prefix, and "&8" fails because 8 is no octal digit.
INSTANTIATE_TEST_SUITE_P(Rejected, NumberEntryTest, ::testing::Values(
    NumberCase{"12abc", Status::Rejected},
    NumberCase{"a", Status::Rejected},
    NumberCase{"1,2", Status::Rejected},
    NumberCase{"1.2.3", Status::Rejected},
    NumberCase{"-", Status::Rejected},
    NumberCase{"+", Status::Rejected},
    NumberCase{"--5", Status::Rejected},
    NumberCase{"+-5", Status::Rejected},
    NumberCase{".", Status::Rejected},
    NumberCase{"1E", Status::Rejected},
    NumberCase{"1E+", Status::Rejected},
    NumberCase{"E2", Status::Rejected},
    NumberCase{".E2", Status::Rejected},
    NumberCase{"1E2.5", Status::Rejected},
    NumberCase{"1%%", Status::Rejected},
    NumberCase{"1%2", Status::Rejected},
    NumberCase{"&", Status::Rejected},
    NumberCase{"&H", Status::Rejected},
    NumberCase{"&O", Status::Rejected},
    NumberCase{"&H-1", Status::Rejected},
    NumberCase{"&8", Status::Rejected},
    NumberCase{"&HG", Status::Rejected},
    NumberCase{"&H1 0", Status::Rejected},
    NumberCase{"-&H10", Status::Rejected},
    NumberCase{"-&O1", Status::Rejected},
    // Only blanks may follow a number or its type mark.
    NumberCase{"12\t", Status::Rejected},
    NumberCase{"12\n", Status::Rejected},
    NumberCase{"12 \t", Status::Rejected},
    NumberCase{"1E3\t", Status::Rejected},
    NumberCase{"12%\t", Status::Rejected},
    NumberCase{"&H10\n", Status::Rejected},
    NumberCase{"\"5\"", Status::Rejected}));

constexpr float kMax = std::numeric_limits<float>::max();  // 3.40282347E38
// For a floating type min() is the smallest positive normal value, not the most negative one; the
// negative end of the range is written -kMax below.
constexpr float kMin = std::numeric_limits<float>::min();  // 1.17549435E-38

// The largest single is 3.40282347E38; a value rounds to it up to half a
// step (1.0141E31) above it, and beyond that it cannot be held.
INSTANTIATE_TEST_SUITE_P(SingleRange, NumberEntryTest, ::testing::Values(
    NumberCase{"3.40282347E38", Status::Accepted, kMax},
    NumberCase{"-3.40282347E38", Status::Accepted, -kMax},
    NumberCase{"3.4028235E38", Status::Accepted, kMax},
    NumberCase{"3.40282356E38", Status::Accepted, kMax},
    NumberCase{"3.4028236E38", Status::Overflow},
    NumberCase{"-3.4028236E38", Status::Overflow},
    NumberCase{"340282347000000000000000000000000000000", Status::Accepted, kMax},
    NumberCase{"3402823470000000000000000000000000000000", Status::Overflow},
    NumberCase{"0.0000000000034028235E50", Status::Accepted, kMax},
    NumberCase{"3.4028235D38", Status::Accepted, kMax},
    NumberCase{"3.4028235E38!", Status::Accepted, kMax},
    NumberCase{"3.4028235E38#", Status::Accepted, kMax},
    NumberCase{"1.7976931348623157E308#", Status::Overflow},
    NumberCase{"1E309#", Status::Overflow},
    NumberCase{"1.17549435E-38", Status::Accepted, kMin},
    NumberCase{"1E-46", Status::Accepted, 0},     // too small even for the smallest step: 0
    NumberCase{"-1E-46", Status::Accepted, 0},
    NumberCase{"-1E-400", Status::Accepted, 0},
    NumberCase{"1E-999999", Status::Accepted, 0},
    NumberCase{"0." + std::string(50, '0') + "1E51", Status::Accepted, 1}));

INSTANTIATE_TEST_SUITE_P(TypeMarkRanges, NumberEntryTest, ::testing::Values(
    NumberCase{"32767.4%", Status::Accepted, 32767},
    NumberCase{"32767.5%", Status::Overflow},         // rounds to 32768
    NumberCase{"-32768.5%", Status::Accepted, -32768},  // ties to even
    NumberCase{"-32768.6%", Status::Overflow},
    NumberCase{"1E4%", Status::Accepted, 10000},
    NumberCase{"1E5%", Status::Overflow},
    NumberCase{"-0.4%", Status::Accepted, 0},
    NumberCase{"-2147483648&", Status::Accepted, -2147483648.0f},
    NumberCase{"-2147483649&", Status::Overflow},
    NumberCase{"2147483647.5&", Status::Overflow},
    NumberCase{"1E10&", Status::Overflow},
    NumberCase{"&H7FFF%", Status::Accepted, 32767},
    NumberCase{"&HFFFF!", Status::Accepted, 65535},
    NumberCase{"&HFFFF#", Status::Accepted, 65535},
    NumberCase{"&H10000!", Status::Accepted, 65536},
    NumberCase{"&H10000&", Status::Accepted, 65536},
    NumberCase{"&H7FFFFFFF&", Status::Accepted, 2147483648.0f},  // in range, then rounded
    NumberCase{"&O177777", Status::Accepted, 65535},
    NumberCase{"&O37777777777&", Status::Overflow},
    NumberCase{"&O37777777777", Status::Accepted, 4294967296.0f},
    NumberCase{"&777777", Status::Accepted, 262143},
    // Word numbers round once to single precision, ties to even.
    NumberCase{"&H1000001", Status::Accepted, 16777216},
    NumberCase{"&H1000003", Status::Accepted, 16777220},
    NumberCase{"&O100000001", Status::Accepted, 16777216},
    NumberCase{"&HFFFFFF" + std::string(26, '0'), Status::Accepted, kMax},
    NumberCase{"&HFFFFFF7" + std::string(25, 'F'), Status::Accepted, kMax},
    NumberCase{"&HFFFFFF8" + std::string(25, '0'), Status::Overflow},
    NumberCase{"&H" + std::string(200, 'F'), Status::Overflow},
    NumberCase{"&H" + std::string(200, '0') + "1", Status::Accepted, 1},
    NumberCase{"1!%", Status::Rejected},
    NumberCase{"1#!", Status::Rejected},
    NumberCase{"%", Status::Rejected},
    NumberCase{"&H%", Status::Rejected},
    NumberCase{"&H10 %", Status::Rejected},            // no blanks inside a word number
    NumberCase{"5 % ", Status::Accepted, 5}));

// A decimal number is rounded once, from its digits: to a float, or with %
// and & to a whole number first.  The double nearest to each of these
// numbers is a midpoint, from which a second rounding would go the other way.
INSTANTIATE_TEST_SUITE_P(RoundedOnce, NumberEntryTest, ::testing::Values(
    NumberCase{"16777217.000000000000000001", Status::Accepted, 16777218.0f},
    NumberCase{"1677721.7000000000000000001E1", Status::Accepted, 16777218.0f},
    NumberCase{"-16777217.000000000000000001", Status::Accepted, -16777218.0f},
    NumberCase{"1.000000059604644775390626", Status::Accepted, 1.00000012f},
    NumberCase{"2.5000000000000000001%", Status::Accepted, 3},
    NumberCase{"-2.5000000000000000001%", Status::Accepted, -3},
    NumberCase{"3.4999999999999999999%", Status::Accepted, 3},
    NumberCase{"0.50000000000000000001&", Status::Accepted, 1},
    NumberCase{"25E-1%", Status::Accepted, 2},
    NumberCase{"35E-1&", Status::Accepted, 4},
    NumberCase{"0.4%", Status::Accepted, 0},
    NumberCase{".05%", Status::Accepted, 0},
    NumberCase{"-0.4%", Status::Accepted, 0},
    NumberCase{"0E999999999999%", Status::Accepted, 0},
    NumberCase{"32767.4999999999999999%", Status::Accepted, 32767},
    NumberCase{"32767.5%", Status::Overflow},
    NumberCase{"-32768.5%", Status::Accepted, -32768},
    NumberCase{"2147483647.4999999999999&", Status::Accepted, 2147483648.0f},
    NumberCase{"1E12%", Status::Overflow},
    NumberCase{"1E999999999999&", Status::Overflow}));

// One typed line and the text it gives. No text (nullopt) means that the line is refused, which
// differs from "", an accepted empty entry.
struct TextCase {
    std::string_view line;
    std::optional<std::string> text;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << '"' << c.line << '"'; }

class TextEntryTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextEntryTest, ReadsTheLine) {
    EXPECT_EQ(parseTextEntry(GetParam().line), GetParam().text);
}

// Blanks, tabs and line feeds before the text are dropped, but after it blanks alone, so "x\t"
// keeps its tab. An unquoted comma refuses the line. A quote counts as an opening one at the start
// of the text; in it"s it is an ordinary character. Inside quotes commas and blanks are kept, the
// closing quote may be missing, and a letter or comma after it refuses the line.
INSTANTIATE_TEST_SUITE_P(All, TextEntryTest, ::testing::Values(
    TextCase{"", ""},
    TextCase{"    ", ""},
    TextCase{"Ann", "Ann"},
    TextCase{"  Mary Ann  ", "Mary Ann"},
    TextCase{"a   b", "a   b"},
    TextCase{"\t\n x", "x"},
    TextCase{"x\t", "x\t"},
    TextCase{"Smith, John", std::nullopt},
    TextCase{",", std::nullopt},
    TextCase{"\"Smith, John\"", "Smith, John"},
    TextCase{"  \"  padded \"   ", "  padded "},
    TextCase{"\"open quote, no end", "open quote, no end"},
    TextCase{"\"\"", ""},
    TextCase{"\"abc\" x", std::nullopt},
    TextCase{"\"abc\",", std::nullopt},
    TextCase{"it\"s", "it\"s"},
    TextCase{"c:\\trivia\\Other.tqz", "c:\\trivia\\Other.tqz"}));

}  // namespace
}  // namespace bc
