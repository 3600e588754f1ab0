// Typed lines at the limits: the 256th character of a text or a number,
// numbers at the edge of the single-precision range, and the ranges of the
// type marks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "hosts/headless/virtual_host.h"
#include "platform/keyboard/entry_parsing.h"
#include "platform/keyboard/line_entry.h"

namespace bc {
namespace {

// A line entry on a text screen, with the lines typed in advance.
class LongLines : public ::testing::Test {
protected:
    LongLines() { host.attachKeys(&keyboard); }

    void type(const std::string& keys) {
        for (const char c : keys) {
            const auto code = static_cast<std::uint8_t>(c);
            host.pressKey(KeyPress{KeyPress::Kind::Character, code, false}, std::string(1, c));
        }
    }
    void typeLine(const std::string& line) { type(line + "\r"); }

    int rowsShowing(const std::string& text) const {
        int count = 0;
        for (int row = 1; row <= 25; ++row) {
            std::string shown;
            for (int column = 1; column <= screen.width(); ++column) {
                shown.push_back(static_cast<char>(screen.cell(row, column).character));
            }
            count += shown.erase(shown.find_last_not_of(' ') + 1) == text;
        }
        return count;
    }

    VirtualHost host;
    int bells = 0;
    Screen screen{host, [] {}};
    Keyboard keyboard{host};
    LineEntry entry{screen, keyboard, [this] { ++bells; }};
};

// Every line here is typed as 255 characters and then one more, which
// rings the bell and is not written.
struct FullNumberCase {
    const char* what;
    std::string line;  // the 255 characters
    char extra;
    float value;
};

std::ostream& operator<<(std::ostream& out, const FullNumberCase& c) { return out << c.what; }

const std::string k254Zeros(254, '0');

class FullNumberLine : public LongLines, public ::testing::WithParamInterface<FullNumberCase> {};

TEST_P(FullNumberLine, TheLastCharacterRingsAndIsDropped) {
    const FullNumberCase& c = GetParam();
    ASSERT_EQ(c.line.size(), kMaxLineLength);
    typeLine(c.line + c.extra);
    EXPECT_EQ(entry.inputNumber("? "), c.value);
    EXPECT_EQ(bells, 1);
    EXPECT_TRUE(host.scriptDone());
}

INSTANTIATE_TEST_SUITE_P(Numbers, FullNumberLine, ::testing::Values(
    FullNumberCase{"zeros then a one", k254Zeros + "1", '9', 1},
    FullNumberCase{"a one after the zeros", k254Zeros + "0", '1', 0},
    FullNumberCase{"blanks inside the number", "1" + std::string(253, ' ') + "2", '3', 12},
    FullNumberCase{"blanks only", std::string(255, ' '), '7', 0},
    FullNumberCase{"an exponent digit", std::string(251, '0') + "1E+3", '0', 1000},
    FullNumberCase{"a second type mark", k254Zeros + "%", '%', 0}));

// A number of 255 digits is far beyond the single-precision range: the entry
// shows "Overflow" and asks again.
TEST_F(LongLines, A255DigitNumberOverflowsAndIsAskedAgain) {
    typeLine("1" + k254Zeros);
    typeLine("5");
    EXPECT_EQ(entry.inputNumber("? "), 5.0f);
    EXPECT_EQ(rowsShowing("Overflow"), 1);
    EXPECT_EQ(rowsShowing("Redo from start"), 1);
    EXPECT_EQ(bells, 0);
}

TEST_F(LongLines, AFullTextLineKeepsItsFirst255Characters) {
    struct TextCase {
        std::string typed;
        std::string text;
    };
    const std::string x253(253, 'x');
    for (const TextCase& c : std::vector<TextCase>{
             {"\"" + x253 + "\"" + "y", x253},          // quoted: the closing quote is the 255th
             {"\"" + x253 + "x" + "\"", x253 + "x"},    // unclosed: the quote is dropped
             {x253 + "  " + "y", x253},                 // trailing blanks are removed
             {std::string(255, ',') + "x", ""}}) {      // refused (commas), then an empty line
        bells = 0;
        typeLine(c.typed);
        if (c.text.empty()) typeLine("");
        EXPECT_EQ(entry.inputText("? "), c.text);
        EXPECT_EQ(bells, 1);
    }
    EXPECT_TRUE(host.scriptDone());
}

// --- Parsing at the edges -----------------------------------------------------

using Status = NumberEntry::Status;

struct EdgeCase {
    std::string line;
    Status status;
    float value = 0;
};

std::ostream& operator<<(std::ostream& out, const EdgeCase& c) { return out << '"' << c.line << '"'; }

class NumberEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(NumberEdge, ReadsTheLine) {
    const EdgeCase& c = GetParam();
    const NumberEntry entry = parseNumberEntry(c.line);
    ASSERT_EQ(entry.status, c.status);
    if (c.status == Status::Accepted) {
        EXPECT_EQ(entry.value, c.value);
        EXPECT_FALSE(std::signbit(entry.value) && entry.value == 0) << "negative zero";
    }
}

constexpr float kMax = std::numeric_limits<float>::max();  // 3.40282347E38
constexpr float kMin = std::numeric_limits<float>::min();  // 1.17549435E-38

// The largest single is 3.40282347E38; a value rounds to it up to half a
// step (1.0141E31) above it, and beyond that it cannot be held.
INSTANTIATE_TEST_SUITE_P(SingleRange, NumberEdge, ::testing::Values(
    EdgeCase{"3.40282347E38", Status::Accepted, kMax},
    EdgeCase{"-3.40282347E38", Status::Accepted, -kMax},
    EdgeCase{"3.4028235E38", Status::Accepted, kMax},
    EdgeCase{"3.40282356E38", Status::Accepted, kMax},
    EdgeCase{"3.4028236E38", Status::Overflow},
    EdgeCase{"-3.4028236E38", Status::Overflow},
    EdgeCase{"340282347000000000000000000000000000000", Status::Accepted, kMax},
    EdgeCase{"3402823470000000000000000000000000000000", Status::Overflow},
    EdgeCase{"0.0000000000034028235E50", Status::Accepted, kMax},
    EdgeCase{"3.4028235D38", Status::Accepted, kMax},
    EdgeCase{"3.4028235E38!", Status::Accepted, kMax},
    EdgeCase{"3.4028235E38#", Status::Accepted, kMax},
    EdgeCase{"1.7976931348623157E308#", Status::Overflow},
    EdgeCase{"1E309#", Status::Overflow},
    EdgeCase{"1.17549435E-38", Status::Accepted, kMin},
    EdgeCase{"1E-46", Status::Accepted, 0},     // too small even for the smallest step: 0
    EdgeCase{"-1E-46", Status::Accepted, 0},
    EdgeCase{"-1E-400", Status::Accepted, 0},
    EdgeCase{"1E-999999", Status::Accepted, 0},
    EdgeCase{"0." + std::string(50, '0') + "1E51", Status::Accepted, 1}));

INSTANTIATE_TEST_SUITE_P(TypeMarkRanges, NumberEdge, ::testing::Values(
    EdgeCase{"32767.4%", Status::Accepted, 32767},
    EdgeCase{"32767.5%", Status::Overflow},         // rounds to 32768
    EdgeCase{"-32768.5%", Status::Accepted, -32768},  // ties to even
    EdgeCase{"-32768.6%", Status::Overflow},
    EdgeCase{"1E4%", Status::Accepted, 10000},
    EdgeCase{"1E5%", Status::Overflow},
    EdgeCase{"-0.4%", Status::Accepted, 0},
    EdgeCase{"-2147483648&", Status::Accepted, -2147483648.0f},
    EdgeCase{"-2147483649&", Status::Overflow},
    EdgeCase{"2147483647.5&", Status::Overflow},
    EdgeCase{"1E10&", Status::Overflow},
    EdgeCase{"&H7FFF%", Status::Accepted, 32767},
    EdgeCase{"&H8000%", Status::Overflow},
    EdgeCase{"&HFFFF!", Status::Accepted, 65535},
    EdgeCase{"&HFFFF#", Status::Accepted, 65535},
    EdgeCase{"&H10000!", Status::Accepted, 65536},
    EdgeCase{"&H10000&", Status::Accepted, 65536},
    EdgeCase{"&H7FFFFFFF&", Status::Accepted, 2147483648.0f},  // in range, then rounded
    EdgeCase{"&H80000000&", Status::Overflow},
    EdgeCase{"&O177777", Status::Accepted, 65535},
    EdgeCase{"&O37777777777&", Status::Overflow},
    EdgeCase{"&O37777777777", Status::Accepted, 4294967296.0f},
    EdgeCase{"&777777", Status::Accepted, 262143},
    // Word numbers round once to single precision, ties to even.
    EdgeCase{"&H1000001", Status::Accepted, 16777216},
    EdgeCase{"&H1000003", Status::Accepted, 16777220},
    EdgeCase{"&O100000001", Status::Accepted, 16777216},
    EdgeCase{"&HFFFFFF" + std::string(26, '0'), Status::Accepted, kMax},
    EdgeCase{"&HFFFFFF7" + std::string(25, 'F'), Status::Accepted, kMax},
    EdgeCase{"&HFFFFFF8" + std::string(25, '0'), Status::Overflow},
    EdgeCase{"&H" + std::string(200, 'F'), Status::Overflow},
    EdgeCase{"&H" + std::string(200, '0') + "1", Status::Accepted, 1},
    EdgeCase{"1!%", Status::Rejected},
    EdgeCase{"1#!", Status::Rejected},
    EdgeCase{"%", Status::Rejected},
    EdgeCase{"&H%", Status::Rejected},
    EdgeCase{"&H10 %", Status::Rejected},            // no blanks inside a word number
    EdgeCase{"5 % ", Status::Accepted, 5}));

}  // namespace
}  // namespace bc
