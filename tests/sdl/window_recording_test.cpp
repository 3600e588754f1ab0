// Games played in the real window, recorded, and replayed headless: the same
// trace events in the same order at the same times, and the same screen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/sdl/window_under_xvfb.h"
#include "tests/support/file_contents.h"

namespace bc::test {
namespace {

namespace fs = std::filesystem;


// The trace without its last line (the headless run's "exit 3").
std::string withoutLastLine(const std::string& lines) {
    const std::size_t end = lines.rfind('\n', lines.size() >= 2 ? lines.size() - 2 : 0);
    return end == std::string::npos ? std::string() : lines.substr(0, end + 1);
}

// The time of a trace line that ends at `end` (a position waitForTrace gave).
std::string timeOfLineEndingAt(const std::string& lines, std::size_t end) {
    const std::size_t start = lines.rfind('\n', end - 2);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    return lines.substr(from, lines.find(' ', from) - from);
}

class WindowRecording : public WindowUnderXvfb {
protected:
    void key(const std::string& keys) { ASSERT_EQ(std::system(("xdotool key --delay 30 " + keys).c_str()), 0); }
    void type(const std::string& text) { ASSERT_EQ(std::system(("xdotool type --delay 30 " + text).c_str()), 0); }

    // The shipped questions, two players, and a roll of the die with a key
    // typed during its sound; returns where the roll's trace line ends.
    std::size_t playToTheRoll() {
        key("Return");
        EXPECT_NE(waitForTrace(" screen graphics\n"), std::string::npos);
        type("Ann");
        key("Return 3");
        type("Ben");
        key("Return 7");
        const std::size_t board = waitForTrace(" key 7\n");
        EXPECT_NE(board, std::string::npos);
        key("space");
        // The first tone of the roll sound is queued: the sound plays now.
        EXPECT_NE(waitForTrace(" tone 5279 66 1\n", board), std::string::npos);
        key("1");
        const std::size_t roll = waitForTrace(" roll ", board);
        EXPECT_NE(roll, std::string::npos);
        // The roll is shown when its sound has played: the 1 came during it.
        const std::string lines = trace();
        EXPECT_LT(lines.find(" key 1\n", board), roll) << lines;
        return roll;
    }

    // The trace of a headless replay of `recording`, at the time of day it names.
    std::string replayTrace(const fs::path& recording) {
        const fs::path traceFile = folder_ / "replay-trace.txt";
        const std::string command = shellQuoted(program_) + " --headless --replay " + shellQuoted(recording) +
                                    " --trace " + shellQuoted(traceFile) + " --data-dir " +
                                    shellQuoted(BC_DATA_DIR) + " >/dev/null 2>&1";
        std::system(command.c_str());
        return fileContents(traceFile);
    }

    // Waits until the window's trace is `expected`; returns the trace then.
    std::string waitForWholeTrace(const std::string& expected) {
        waitForTrace(expected.substr(expected.rfind('\n', expected.size() - 2) + 1));
        return trace();
    }

    fs::path lastGame() const { return folder_ / "state-home" / "bible-circuit" / "last-game.keys"; }
};

TEST_F(WindowRecording, ReplaysHeadlessWithTheSameTraceAndScreen) {
    const fs::path recording = folder_ / "window.keys";
    // At the real time of day: the recording must carry the start that seeded the die.
    startGame("dummy", 2, {"--record", recording.string()});
    const std::size_t roll = playToTheRoll();
    // Shift during the one-second pause after the move ends it at once.
    key("Shift_L");
    const std::size_t question = waitForTrace(" question ", roll);
    ASSERT_NE(question, std::string::npos);
    {
        const std::string lines = trace();
        const std::size_t shift = lines.find(" key Shift\n", roll);
        const std::size_t textScreen = lines.find(" screen text 40\n", roll);
        ASSERT_LT(shift, textScreen) << lines;
        EXPECT_EQ(timeOfLineEndingAt(lines, shift + 11), timeOfLineEndingAt(lines, textScreen + 16)) << lines;
    }
    key("a");
    ASSERT_NE(waitForTrace(" answer ", question), std::string::npos);

    // The recording is whole at every key: replayed, it leads to the board
    // the window shows once the answer's sound and screens are over.
    const std::string keys = fileContents(recording);
    EXPECT_NE(keys.find("\nkey Shift\n"), std::string::npos) << keys;
    const std::vector<unsigned char> board = headlessPicture(keys + "wait 10\n", "board", 320, "");
    ASSERT_FALSE(board.empty());
    EXPECT_LE(waitForPicture(board, 320), kCursorPixels);

    const std::string replayed = replayTrace(recording);
    ASSERT_NE(replayed.find(" exit 3\n"), std::string::npos) << replayed;
    EXPECT_EQ(waitForWholeTrace(withoutLastLine(replayed)), withoutLastLine(replayed));
    EXPECT_EQ(fileContents(lastGame()), keys);
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
}

TEST_F(WindowRecording, AKilledWindowLeavesTheLastGameUpToTheKill) {
    startGame();
    // The 1 typed during the roll sound moves the figure; after the pause
    // the question waits for its answer.
    ASSERT_NE(waitForTrace(" question ", playToTheRoll()), std::string::npos);
    const std::string keys = fileContents(lastGame());
    ASSERT_NE(keys.find("\ntime-of-day 10:00:00.00\n"), std::string::npos) << keys;
    const std::vector<unsigned char> question = headlessPicture(keys + "wait 5\n", "question", 640, "");
    ASSERT_FALSE(question.empty());
    EXPECT_LE(waitForPicture(question), kCursorPixels);
    const std::string windowTrace = trace();
    game_.reset();  // SIGKILL

    EXPECT_EQ(fileContents(lastGame()), keys);
    EXPECT_EQ(withoutLastLine(replayTrace(lastGame())), windowTrace);
}

TEST_F(WindowRecording, AReplayPlaysInRealTimeWithoutTheKeyboardThenTakesKeys) {
    const fs::path script = folder_ / "game.script";
    std::ofstream(script) << "key Enter\ntype Ann\nwait 1.5\nkey Enter\n";
    const fs::path recording = folder_ / "game.keys";
    const std::string command = shellQuoted(program_) + " --headless --script " + shellQuoted(script) + " --record " +
                                shellQuoted(recording) + " --time-of-day 08:15:00.00 --data-dir " +
                                shellQuoted(BC_DATA_DIR) + " >/dev/null 2>&1";
    std::system(command.c_str());
    const std::string replayed = withoutLastLine(replayTrace(recording));
    ASSERT_NE(replayed.find(" key Enter\n"), std::string::npos) << replayed;

    startGame("dummy", 2, {"--replay", recording.string()});
    // While the replay waits before its last key, the keyboard's keys do not count.
    ASSERT_NE(waitForTrace(" key n\n"), std::string::npos);
    key("x");
    EXPECT_EQ(waitForWholeTrace(replayed), replayed);
    // Played out, the game takes the player's keys: a figure.
    key("3");
    EXPECT_NE(waitForTrace(" key 3\n", replayed.size()), std::string::npos) << trace();
    EXPECT_EQ(trace().find(" key x\n"), std::string::npos) << trace();
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
}

// The time and the word of a trace's last line ("4500.000 exit").
std::string lastEventWithoutFields(const std::string& lines) {
    const std::string last = lines.substr(lines.rfind('\n', lines.size() - 2) + 1);
    return last.substr(0, last.find(' ', last.find(' ') + 1));
}

// A window ended while the game waits for a key: the recording ends with the
// time since the last key, and its replay ends at the same moment as the
// window did.  The game rings the bell for the x only once it asks for 1 or 2,
// after the roll's pauses, so the signal comes in that wait.
TEST_F(WindowRecording, TheLastGameEndsWithItsLastWaitAndReplaysToTheSameEnd) {
    startGame();
    key("Return");
    ASSERT_NE(waitForTrace(" screen graphics\n"), std::string::npos);
    type("Ann");
    key("Return 3");
    type("Ben");
    key("Return 7");
    ASSERT_NE(waitForTrace(" key 7\n"), std::string::npos);
    key("space");
    const std::size_t roll = waitForTrace(" roll ");
    ASSERT_NE(roll, std::string::npos) << trace();
    key("x");
    ASSERT_NE(waitForTrace(" bell\n", roll), std::string::npos) << trace();
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
    const std::string windowTrace = trace();
    const std::string keys = fileContents(lastGame());
    const std::string lastLine = keys.substr(keys.rfind('\n', keys.size() - 2) + 1);
    EXPECT_EQ(lastLine.rfind("wait ", 0), 0u) << keys;

    const std::string replayed = replayTrace(lastGame());
    EXPECT_EQ(withoutLastLine(replayed), withoutLastLine(windowTrace));
    EXPECT_EQ(lastEventWithoutFields(replayed), lastEventWithoutFields(windowTrace)) << replayed << keys;
}

// The peak of the program's resident memory, in kB, from /proc.
long residentPeakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// A replay keeps a typed text as its text: a recording of 20 MB of typing
// costs the window about its own bytes, not a press for every character.
TEST_F(WindowRecording, AReplayKeepsTypedTextsAsText) {
    const fs::path recording = folder_ / "typing.keys";
    {
        std::ofstream out(recording);
        out << "time-of-day 10:00:00.00\nkey Enter\nwait 3600\n";
        const std::string line = "type " + std::string(1'000'000, 'a') + "\n";
        for (int i = 0; i < 20; ++i) out << line;
    }
    startGame("dummy", 2, {"--replay", recording.string()});
    ASSERT_NE(waitForTrace(" screen graphics\n"), std::string::npos) << trace();
    const long peak = residentPeakKilobytes(game_->pid());
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 400'000) << "kB";
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
}

// Waits that add up to more than the real-time clock holds keep the replay's
// next key as far off as they say: it is not pressed at once.
TEST_F(WindowRecording, WaitsBeyondTheClocksReachHoldTheNextKeyBack) {
    const fs::path recording = folder_ / "long.keys";
    {
        std::ofstream out(recording);
        out << "time-of-day 10:00:00.00\nkey Enter\n";
        for (int i = 0; i < 10; ++i) out << "wait 999999999\n";
        out << "key Esc\n";
    }
    startGame("dummy", 2, {"--replay", recording.string()});
    ASSERT_NE(waitForTrace(" screen graphics\n"), std::string::npos) << trace();
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
    EXPECT_EQ(trace().find(" key Esc\n"), std::string::npos) << trace();
}

TEST_F(WindowRecording, TheRecordingBeforeIsKeptAsThePreviousGame) {
    startGame();
    key("Return");
    ASSERT_NE(waitForTrace(" screen graphics\n"), std::string::npos);
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
    const std::string first = fileContents(lastGame());
    EXPECT_NE(first.find("\nkey Enter\n"), std::string::npos) << first;
    startGame();
    EXPECT_EQ(fileContents(lastGame().parent_path() / "previous-game.keys"), first);
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
}

}  // namespace
}  // namespace bc::test
