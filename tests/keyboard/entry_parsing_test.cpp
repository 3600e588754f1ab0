// Reading a typed line as a number or a text.
#include "platform/keyboard/entry_parsing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bc {
namespace {

using Status = NumberEntry::Status;

struct NumberCase {
    std::string_view line;
    Status status;
    float value = 0;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) { return out << '"' << c.line << '"'; }

class NumberEntryTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberEntryTest, ReadsTheLine) {
    const NumberCase& c = GetParam();
    const NumberEntry entry = parseNumberEntry(c.line);
    ASSERT_EQ(entry.status, c.status);
    if (c.status == Status::Accepted) {
        EXPECT_EQ(entry.value, c.value);
        EXPECT_FALSE(std::signbit(entry.value) && entry.value == 0);
    }
}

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
    NumberCase{"0.1", Status::Accepted, 0.1f},
    NumberCase{"-0", Status::Accepted, 0},
    NumberCase{"16777217", Status::Accepted, 16777216.0f},
    NumberCase{"1E3", Status::Accepted, 1000},
    NumberCase{"1e3", Status::Accepted, 1000},
    NumberCase{"1D3", Status::Accepted, 1000},
    NumberCase{"1d+3", Status::Accepted, 1000},
    NumberCase{"25E-1", Status::Accepted, 2.5f},
    NumberCase{"1E-50", Status::Accepted, 0},
    NumberCase{"1E-400", Status::Accepted, 0},
    NumberCase{"3.4E38", Status::Accepted, 3.4e38f},
    NumberCase{"0E999999999999", Status::Accepted, 0},
    NumberCase{"000000000000000000000000000000000000000000000000000000000001", Status::Accepted, 1}));

INSTANTIATE_TEST_SUITE_P(Overflow, NumberEntryTest, ::testing::Values(
    NumberCase{"1E39", Status::Overflow},
    NumberCase{"-1E39", Status::Overflow},
    NumberCase{"1E400", Status::Overflow},
    NumberCase{"1E999999999999", Status::Overflow},
    NumberCase{"1E39#", Status::Overflow},
    NumberCase{"32768%", Status::Overflow},
    NumberCase{"-32769%", Status::Overflow},
    NumberCase{"2147483648&", Status::Overflow},
    NumberCase{"&HFFFF%", Status::Overflow},
    NumberCase{"&H8000%", Status::Overflow},
    NumberCase{"&H80000000&", Status::Overflow},
    NumberCase{"&H100000000&", Status::Overflow}));

INSTANTIATE_TEST_SUITE_P(TypeMarks, NumberEntryTest, ::testing::Values(
    NumberCase{"1.5!", Status::Accepted, 1.5f},
    NumberCase{"1.5#", Status::Accepted, 1.5f},
    NumberCase{"1.5 #", Status::Accepted, 1.5f},
    NumberCase{"32767%", Status::Accepted, 32767},
    NumberCase{"-32768%", Status::Accepted, -32768},
    NumberCase{"2.5%", Status::Accepted, 2},
    NumberCase{"3.5%", Status::Accepted, 4},
    NumberCase{"40000&", Status::Accepted, 40000},
    NumberCase{"2147483647&", Status::Accepted, 2147483648.0f}));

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

INSTANTIATE_TEST_SUITE_P(Rejected, NumberEntryTest, ::testing::Values(
    NumberCase{"12abc", Status::Rejected},
    NumberCase{"a", Status::Rejected},
    NumberCase{"1,2", Status::Rejected},
    NumberCase{"1.2.3", Status::Rejected},
    NumberCase{"-", Status::Rejected},
    NumberCase{".", Status::Rejected},
    NumberCase{"1E", Status::Rejected},
    NumberCase{"1E+", Status::Rejected},
    NumberCase{"1%%", Status::Rejected},
    NumberCase{"1%2", Status::Rejected},
    NumberCase{"&", Status::Rejected},
    NumberCase{"&H", Status::Rejected},
    NumberCase{"&8", Status::Rejected},
    NumberCase{"&HG", Status::Rejected},
    NumberCase{"&H1 0", Status::Rejected},
    NumberCase{"-&H10", Status::Rejected},
    // Only blanks may follow a number or its type mark.
    NumberCase{"12\t", Status::Rejected},
    NumberCase{"12\n", Status::Rejected},
    NumberCase{"12 \t", Status::Rejected},
    NumberCase{"1E3\t", Status::Rejected},
    NumberCase{"12%\t", Status::Rejected},
    NumberCase{"&H10\n", Status::Rejected},
    NumberCase{"\"5\"", Status::Rejected}));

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

struct TextCase {
    std::string_view line;
    std::optional<std::string> text;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << '"' << c.line << '"'; }

class TextEntryTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextEntryTest, ReadsTheLine) {
    EXPECT_EQ(parseTextEntry(GetParam().line), GetParam().text);
}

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
