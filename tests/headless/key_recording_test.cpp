// Recordings read back as scripts: every press the keyboard took, at its
// moment to the cycle.
#include "hosts/formats/key_recording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/key_script.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace bc {
namespace {

// Takes the text through the same reader that plays scripts, so the tests below check recorded
// lines against what a script really accepts.
std::vector<ScriptCommand> read(const std::string& text) {
    std::istringstream in(text);
    return readKeyScript(in);
}

// The parameter is the length of the wait in clock cycles.
class RecordedWait : public testing::TestWithParam<Cycles> {};

TEST_P(RecordedWait, ReadsBackToTheSameCycle) {
    const Cycles duration = GetParam();
    // Seven decimals are fine enough for this: one step of the last digit is about 0.12 cycle, so
    // the nearest whole cycle is the one recorded. The reader has to round, not cut off: 2048
    // cycles are written as 0.0017164 s, which is about 2047.98 cycles.
    const auto commands = read("wait " + recordedSeconds(duration) + "\n");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].duration, duration) << recordedSeconds(duration);
}

// A cycle, base and clock ticks and their neighbours, a second and its
// neighbours, long games, and the longest wait a script may hold.
INSTANTIATE_TEST_SUITE_P(Durations, RecordedWait,
                         testing::Values(1, 2, 2047, 2048, 2049, 65'535, 65'536, 65'537, 596'591, 1'193'181,
                                         1'193'182, 1'193'183, 123'456'789, 36'000LL * 1'193'182 + 7,
                                         1'000'000'000LL * 1'193'182));

TEST(RecordedWait, HasSevenDecimals) {
    EXPECT_EQ(recordedSeconds(1'193'182), "1.0000000");
    EXPECT_EQ(recordedSeconds(2048), "0.0017164");
    // 61 whole seconds and 65,536 / 1,193,182 = 0.0549254 s; minutes are not split off.
    EXPECT_EQ(recordedSeconds(1'193'182 * 61 + 65'536), "61.0549254");
}

// A press, the name the keyboard gives it, and the script line expected for the two together.
struct PressCase {
    KeyPress press;
    const char* name;
    const char* line;
};

class RecordedPress : public testing::TestWithParam<PressCase> {};

// The line names the press and reads back as exactly that press, under that name.
TEST_P(RecordedPress, ReadsBackAsThePressUnderItsName) {
    // The press alone does not settle the line. Shift and NumLock below are the same press value
    // and differ only in name, so the name is checked after reading back as well.
    const PressCase& c = GetParam();
    const std::string line = recordedPress(c.press, c.name);
    EXPECT_EQ(line, c.line);
    const auto commands = read(line + "\n");
    ASSERT_EQ(commands.size(), 1u) << line;
    KeyPress press = commands[0].press;
    std::string name = commands[0].name;
    // A key line carries its press in the command itself. A type line carries only text, so its
    // press and name have to be drawn from TypedKeys before they can be compared.
    if (commands[0].kind == ScriptCommand::Kind::Type) {
        // A typed text: its one character is the press.
        TypedKeys keys(commands[0].name, commands[0].line);
        ASSERT_TRUE(keys(press, name)) << line;
        // A second draw must find nothing, or the line would play back more presses than were
        // recorded.
        KeyPress more;
        std::string moreName;
        EXPECT_FALSE(keys(more, moreName)) << line;
    }
    EXPECT_EQ(press, c.press) << line;
    EXPECT_EQ(name, c.name) << line;
}

// Takes an int so that letters and codes such as 130 can both be passed. The cast is written out
// because braces refuse to narrow a run-time int on their own.
constexpr KeyPress character(int code) { return {KeyPress::Kind::Character, static_cast<std::uint8_t>(code), false}; }

// Printable characters, named keys, combinations, lone modifiers and Ctrl+Break are all written as
// key lines. The last two cases have to fall back to type, with the character's UTF-8 bytes as the
// text.
INSTANTIATE_TEST_SUITE_P(
    Presses, RecordedPress,
    testing::Values(PressCase{character('a'), "a", "key a"}, PressCase{character('#'), "#", "key #"},
                    PressCase{character(' '), "Space", "key Space"}, PressCase{character(13), "Enter", "key Enter"},
                    PressCase{character(3), "Ctrl+C", "key Ctrl+C"},
                    PressCase{{KeyPress::Kind::Extended, 59, true}, "F1", "key F1"},
                    PressCase{{KeyPress::Kind::Extended, 0, false}, "Ctrl+Up", "key Ctrl+Up"},
                    PressCase{{KeyPress::Kind::ModifierOnly, 0, false}, "Shift", "key Shift"},
                    PressCase{{KeyPress::Kind::ModifierOnly, 0, false}, "NumLock", "key NumLock"},
                    PressCase{{KeyPress::Kind::CtrlBreak, 0, false}, "Ctrl+Break", "key Ctrl+Break"},
                    PressCase{{KeyPress::Kind::Extended, 114, false}, "Ctrl+PrtSc", "key Ctrl+PrtSc"},
                    // Typed characters beyond ASCII have no key name.
                    PressCase{character(130), "\xC3\xA9", "type \xC3\xA9"},
                    PressCase{character(225), "\xC3\x9F", "type \xC3\x9F"}));

// The moments passed in count from the start of the recording, while each wait written is the
// distance from the moment before. The final wait is 3 s less the 1.0017164 s already written,
// which gives 1.9982836.
TEST(KeyRecording, WritesTheStartThenEachPressAfterItsWait) {
    std::ostringstream out;
    KeyRecording recording(out, "bible-circuit 9.9", TimeOfDay{7, 5, 3, 1});
    recording.press(1'193'182, character('a'), "a");
    // Presses at one moment (a text typed at once) have no wait between them.
    recording.press(1'193'182, character('b'), "b");
    // This is 2048 cycles after the second press, hence the wait of 0.0017164.
    recording.press(1'193'182 + 2048, {KeyPress::Kind::ModifierOnly, 0, false}, "Shift");
    recording.finish(3 * 1'193'182);
    EXPECT_EQ(out.str(),
              "# bible-circuit 9.9 recording\n"
              "time-of-day 07:05:03.01\n"
              "wait 1.0000000\n"
              "key a\n"
              "key b\n"
              "wait 0.0017164\n"
              "key Shift\n"
              "wait 1.9982836\n");
    EXPECT_TRUE(recording.good());
}

// The press at moment 0 has no wait before it either: a distance of zero writes no line, at the
// start as at the end.
TEST(KeyRecording, AnEndAtTheLastPressAddsNoWait) {
    std::ostringstream out;
    KeyRecording recording(out, "p", TimeOfDay{});
    recording.press(0, character(13), "Enter");
    recording.finish(0);
    EXPECT_EQ(out.str(), "# p recording\ntime-of-day 00:00:00.00\nkey Enter\n");
}

// The file is read while the stream is still open and finish has not been called. Text left in the
// stream's buffer would be absent here, so the heading and each press must be flushed as they are
// written.
TEST(KeyRecording, EveryPressIsInTheFileAtOnce) {
    const test::TempFolder folder;
    const auto file = folder.root() / "keys";
    std::ofstream out(file);
    KeyRecording recording(out, "p", TimeOfDay{});
    EXPECT_EQ(test::fileContents(file), "# p recording\ntime-of-day 00:00:00.00\n");
    recording.press(2048, character('x'), "x");
    EXPECT_EQ(test::fileContents(file), "# p recording\ntime-of-day 00:00:00.00\nwait 0.0017164\nkey x\n");
}

// A stream without a buffer is bad from its construction on, so the failure must show before any
// press is recorded.
TEST(KeyRecording, AStreamThatFailsIsNoticed) {
    std::ostream nowhere(nullptr);
    KeyRecording recording(nowhere, "p", TimeOfDay{});
    EXPECT_FALSE(recording.good());
}

}  // namespace
}  // namespace bc
