// The page's recording: the key script the window would write, whatever the
// moment the player gives the page a question file, and then with a first
// line that names the file a replay needs.
#include "hosts/web/page_recording.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hosts/formats/key_recording.h"
#include "hosts/headless/key_script.h"

namespace bc {
namespace {

// 10:00:11.00, given to both recordings so that their start lines can match.
constexpr TimeOfDay kStart{10, 0, 11, 0};

struct Press {
    Cycles at;
    KeyPress press;
    const char* name;
};

// In order of time, as they are recorded. The first two share a moment, so no time may pass
// between them on replay, and Shift shows that a press which types nothing is recorded too.
const std::vector<Press> kPresses = {
    {2048, {KeyPress::Kind::Character, 'C', false}, "C"},
    {2048, {KeyPress::Kind::Character, '\\', false}, "\\"},
    {1'193'182, {KeyPress::Kind::Character, 13, false}, "Enter"},
    {1'193'182 + 65'536, {KeyPress::Kind::ModifierOnly, 0, false}, "Shift"},
};

struct GivenCase {
    const char* what;
    // With 2, the file is given after the backslash and before Enter.
    int givenAfter;  // presses before the question file is given; -1: never given
};

class PageRecordingText : public testing::TestWithParam<GivenCase> {};

// Feeds the same presses to the page's recording and to a window's, compares the texts, then reads
// the page's text back as a script.
TEST_P(PageRecordingText, IsTheWindowsRecordingWithTheQuestionFileNamed) {
    const GivenCase& c = GetParam();
    PageRecording page("bible-circuit 9.9", kStart);
    std::ostringstream window;
    KeyRecording windowRecording(window, "bible-circuit 9.9", kStart);
    // Goes one step past the last press so that a file given after all 4 still gets its turn; the
    // break then comes before the list is overrun.
    for (std::size_t i = 0; i <= kPresses.size(); ++i) {
        if (static_cast<int>(i) == c.givenAfter) page.questionFileGiven("C:\\MY.TQZ");
        if (i == kPresses.size()) break;
        page.recording().press(kPresses[i].at, kPresses[i].press, kPresses[i].name);
        windowRecording.press(kPresses[i].at, kPresses[i].press, kPresses[i].name);
    }
    page.recording().finish(3 * kCyclesPerSecond);
    windowRecording.finish(3 * kCyclesPerSecond);

    const std::string text = page.text();
    const std::string expected = window.str();
    const std::size_t firstLineEnd = text.find('\n');
    ASSERT_NE(firstLineEnd, std::string::npos) << c.what;
    // Everything from the first line break on must match, wherever the file was given: only the
    // first line may differ.
    EXPECT_EQ(text.substr(firstLineEnd), expected.substr(expected.find('\n'))) << c.what;
    if (c.givenAfter < 0) {
        EXPECT_EQ(text, expected) << c.what;
    } else {
        EXPECT_EQ(text.substr(0, firstLineEnd),
                  "# bible-circuit 9.9 recording, on the player's question file C:\\MY.TQZ "
                  "(replay it with that file in the folder of --drive-c)")
            << c.what;
    }
    // A script that replays the same presses at the same moments from the same start.
    std::istringstream in(text);
    const std::vector<ScriptCommand> commands = readKeyScript(in);
    ASSERT_FALSE(commands.empty()) << c.what;
    EXPECT_EQ(commands.front().kind, ScriptCommand::Kind::StartTime) << c.what;
    // A script holds waits, not moments, so adding them up gives the time of each press.
    Cycles at = 0;
    std::size_t pressed = 0;
    for (const ScriptCommand& command : commands) {
        if (command.kind == ScriptCommand::Kind::Wait) at += command.duration;
        if (command.kind != ScriptCommand::Kind::Press && command.kind != ScriptCommand::Kind::Type) continue;
        // Stops before a surplus press would index past the list.
        ASSERT_LT(pressed, kPresses.size()) << c.what;
        EXPECT_EQ(at, kPresses[pressed].at) << c.what;
        EXPECT_EQ(command.name, kPresses[pressed].name) << c.what;
        ++pressed;
    }
    EXPECT_EQ(pressed, kPresses.size()) << c.what;
    // The wait after the last press counts too, so the replay ends when the recording did.
    EXPECT_EQ(at, 3 * kCyclesPerSecond) << c.what;
}

// -1 never equals the loop's index, so no file is given; 4 is the number of presses.
INSTANTIATE_TEST_SUITE_P(QuestionFile, PageRecordingText,
                         testing::Values(GivenCase{"no question file", -1}, GivenCase{"given before the first key", 0},
                                         GivenCase{"given between keys", 2}, GivenCase{"given after the last key", 4}));

}  // namespace
}  // namespace bc
