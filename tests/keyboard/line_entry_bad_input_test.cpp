// Typed lines at the limits: the 256th character of a text or a number, and
// a number far beyond the single-precision range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/virtual_host.h"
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

}  // namespace
}  // namespace bc
