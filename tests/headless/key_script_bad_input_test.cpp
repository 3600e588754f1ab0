// Script lines that cannot be understood, one of each kind: the reader
// refuses the script and names the line, counted the way an editor counts
// them (blank lines, comments and CR LF ends included).
#include "hosts/headless/key_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace bc {
namespace {

using namespace std::string_literals;

struct BadLine {
    const char* what;
    std::string line;
};

// The line number the reader refuses a script with; 0 when it accepts it.
int refusedLine(const std::string& script) {
    std::istringstream in(script);
    try {
        readKeyScript(in);
    } catch (const ScriptError& error) {
        return error.line;
    }
    return 0;
}

std::string shown(const std::string& line) {
    std::string text;
    for (const unsigned char c : line) {
        text += c < 32 || c > 126 ? "<" + std::to_string(c) + ">" : std::string(1, static_cast<char>(c));
    }
    return text;
}

const std::vector<BadLine> kBadLines = {
    // commands
    {"command in capitals", "Key Enter"},
    {"command run together with its word", "keyEnter"},
    {"tab after the command", "key\tEnter"},
    {"longer command", "types abc"},
    {"command alone", "wait"},
    // key names
    {"no key name", "key"},
    {"blank key name", "key  "},
    {"two key names", "key Enter Esc"},
    {"name in lower case", "key enter"},
    {"no function key 13", "key F13"},
    {"no function key 0", "key F0"},
    {"leading zero", "key F01"},
    {"modifier without a key", "key Shift+"},
    {"two modifiers", "key Ctrl+Shift+A"},
    {"modifier with Break", "key Shift+Ctrl+Break"},
    {"a character outside ASCII", "key \xC3\xA9"},
    {"a control character", "key \x01"},
    {"the delete character", "key \x7F"},
    // wait
    {"no seconds", "wait "},
    {"a sign", "wait +1"},
    {"negative", "wait -0.5"},
    {"an exponent", "wait 1e3"},
    {"a comma for the point", "wait 1,5"},
    {"two points", "wait 1.2.3"},
    {"a point alone", "wait ."},
    {"two numbers", "wait 1 2"},
    {"infinity", "wait inf"},
    {"not a number", "wait nan"},
    {"hexadecimal", "wait 0x10"},
    {"more than a billion seconds", "wait 1000000001"},
    {"too many digits", "wait " + std::string(40, '1')},
    // snap
    {"no name", "snap "},
    {"a folder", "snap a/b"},
    {"a backslash", "snap a\\b"},
    {"the current folder", "snap ."},
    {"the folder above", "snap .."},
    {"a control character in the name", "snap a\x01" "b"},
    {"the delete character in the name", "snap a\x7F"},
    {"a name too long for a file name", "snap " + std::string(251, 'n')},
    // time-of-day
    {"no time of day", "time-of-day"},
    {"a time of day without hundredths", "time-of-day 10:00:00"},
    {"hour 24", "time-of-day 24:00:00.00"},
    {"one-digit hour", "time-of-day 9:00:00.00"},
    {"two times of day", "time-of-day 10:00:00.00 11:00:00.00"},
    // type
    {"a byte that starts nothing", "type \x80"},
    {"a sequence cut short", "type a\xC3"},
    {"a sequence broken by ASCII", "type \xE2\x94" "a"},
    {"a lead byte of five", "type \xF8\x88\x80\x80\x80"},
    {"a character the keyboard lacks", "type \xE4\xB8\x80"},
    {"a character beyond the planes", "type \xF4\x90\x80\x80"},
    {"a surrogate", "type \xED\xA0\x80"},
    {"a tab, which only key Tab presses", "type a\tb"},
    {"byte 0", "type a\0b"s},
    {"an encoded byte 0", "type \xC0\x80"},
    {"a heart, which typed would be Ctrl+C", "type \xE2\x99\xA5"},
    {"a note, which typed would be Enter", "type a\xE2\x99\xAA"},
    {"a smiling face, code 1", "type \xE2\x98\xBA"},
    {"a line longer than 1 MB", "# " + std::string((1 << 20) - 1, 'a')},
};

class BadScriptLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptLine, IsRefusedWithItsLineNumber) {
    const std::string& line = GetParam().line;
    EXPECT_EQ(refusedLine(line + "\n"), 1) << shown(line);
    EXPECT_EQ(refusedLine(line), 1) << "without a line end: " << shown(line);
    // After blank lines, comments and CR LF ends, and before good lines.
    EXPECT_EQ(refusedLine("key Enter\r\n\r\n# comment\n   \t\nwait 1\r\n" + line + "\r\nkey Esc\n"), 6) << shown(line);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, BadScriptLine, ::testing::ValuesIn(kBadLines));

// The first bad line is the one named, however far down it stands.
TEST(BadScript, TheFirstBadLineIsNamed) {
    std::string script;
    for (int line = 1; line < 5000; ++line) script += line % 2 ? "type x\n" : "# note\n";
    EXPECT_EQ(refusedLine(script + "wait soon\nkey NoSuchKey\n"), 5000);
}

// Waits may add up to what the clock holds, and not beyond: the line that
// passes the limit is refused.
TEST(BadScript, WaitsThatAddUpBeyondTheClockAreRefused) {
    std::string script;
    for (int line = 1; line <= 10000; ++line) script += "wait 1000000000\n";
    EXPECT_EQ(refusedLine(script), 1933);
}

// The longest line is 1 MB; an endless one is refused there.
TEST(BadScript, ALineOf1MBIsTheLongest) {
    EXPECT_EQ(refusedLine("# " + std::string((1 << 20) - 2, 'a') + "\nkey Enter\n"), 0);
    EXPECT_EQ(refusedLine("key Enter\ntype " + std::string(3 << 20, 'a')), 2);
    EXPECT_EQ(refusedLine("# " + std::string(3 << 20, 'a')), 1);
}

// The start time belongs before every other command; comments may stand before it.
TEST(BadScript, TheTimeOfDayStandsBeforeEveryOtherCommand) {
    EXPECT_EQ(refusedLine("# a recording\n\ntime-of-day 10:00:00.00\nkey Enter\n"), 0);
    EXPECT_EQ(refusedLine("key Enter\ntime-of-day 10:00:00.00\n"), 2);
    EXPECT_EQ(refusedLine("time-of-day 10:00:00.00\ntime-of-day 10:00:00.00\n"), 2);
    EXPECT_EQ(refusedLine("wait 0\ntime-of-day 10:00:00.00\n"), 2);
}

// The neighbours of the bad lines, which are good.
TEST(BadScript, GoodLinesNextToTheBadOnes) {
    for (const char* good : {"key Enter \t", "  key Esc", "wait 0", "wait 1000000000", "wait 0.0000001", "wait 5.",
                             "key F12", "key Ctrl+Break", "key Shift+F1", "key NumLock", "key Ctrl+PrtSc",
                             "time-of-day 23:59:59.99", "time-of-day 00:00:00.00 ", "snap a b", "snap ...", "type ",
                             "type \xC3\xA9\xE2\x8C\x82", "#key NoSuchKey", "\t# wait soon"}) {
        EXPECT_EQ(refusedLine(std::string(good) + "\n"), 0) << good;
    }
    // The longest snapshot name still makes file names the system can hold.
    const std::string longest(250, 'n');
    EXPECT_EQ(refusedLine("snap " + longest + "\n"), 0);
    const test::TempFolder folder;
    for (const char* ending : {".png", ".txt", ".attr", ".pix"}) {
        EXPECT_TRUE(std::ofstream(folder.root() / (longest + ending)).is_open()) << ending;
    }
}

}  // namespace
}  // namespace bc
