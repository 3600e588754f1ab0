// A headless run recorded with --record replays, from the recording alone,
// with the same trace: the same events in the same order at the same times.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

#include "scenario_run.h"
#include "tests/support/file_contents.h"

namespace bc::test {
namespace {

namespace fs = std::filesystem;


// The program on a recording, headless; returns its exit status.
int replay(const fs::path& recording, const fs::path& trace, const std::string& extraArguments = {}) {
    const std::string command = programCommand() + " --headless --replay '" + recording.string() +
                                "' --trace '" + trace.string() + "' --data-dir '" + kDataDir + "' " +
                                extraArguments + " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Keys typed ahead during the roll sound, Shift ending the pause before the
// question, a name with a letter beyond ASCII, waits of every length, and an
// idle end after the last key.
const char* const kGame =
    "key Enter\n"
    "type Zo\xC3\xA9\n"
    "key Enter\n"
    "wait 0.3333333\n"
    "key 3\n"
    "type Ben\n"
    "key Enter\n"
    "key 7\n"
    "wait 1.25\n"
    "key Space\n"
    "wait 0.2\n"
    "key 1\n"
    "wait 0.8\n"
    "key Shift\n"
    "wait 2\n"
    "snap question\n"
    "key a\n"
    "wait 3\n";

TEST(Recording, AHeadlessRunReplaysWithTheSameTrace) {
    ScenarioRun run;
    const fs::path recording = run.folder / "game.keys";
    const RunResult recorded = run.run(kGame, 60, "--record '" + recording.string() + "'");
    ASSERT_EQ(recorded.status, 3) << run.output();
    const std::string recordedTrace = fileContents(run.folder / "trace.txt");
    // The game went where the keys lead: a roll, the question after the pause.
    ASSERT_NE(recordedTrace.find(" key Shift\n"), std::string::npos);
    ASSERT_NE(recordedTrace.find(" question "), std::string::npos);
    ASSERT_NE(recordedTrace.find(" answer "), std::string::npos);

    const std::string keys = fileContents(recording);
    EXPECT_EQ(keys.rfind("# bible-circuit ", 0), 0u) << keys;
    EXPECT_NE(keys.find("\ntime-of-day 10:00:00.00\n"), std::string::npos) << keys;
    EXPECT_NE(keys.find("\ntype \xC3\xA9\n"), std::string::npos) << keys;
    EXPECT_EQ(keys.find("snap"), std::string::npos) << keys;

    // No --time-of-day: the recording's own start seeds the same die and questions.
    const fs::path replayTrace = run.folder / "replay-trace.txt";
    const fs::path again = run.folder / "again.keys";
    EXPECT_EQ(replay(recording, replayTrace, "--record '" + again.string() + "'"), 3);
    EXPECT_EQ(fileContents(replayTrace), recordedTrace);
    // Recording the replay gives the recording again.
    EXPECT_EQ(fileContents(again), keys);
}

// The time of the trace's last event (the exit), in milliseconds.
double endTime(const RunResult& result) { return result.eventTimes.empty() ? -1 : result.eventTimes.back(); }

// A script that ends with waits ends once they have run, and so does the
// recording of it: the replay ends at the same moment, with the same trace.
TEST(Recording, TheLastWaitPassesInTheRunAndInItsReplay) {
    const struct {
        const char* what;
        const char* script;
        double end;  // the run's end in milliseconds
    } cases[] = {
        {"one wait at a prompt", "key Enter\nwait 5\n", 5000},
        {"two waits", "key Enter\nwait 1\nwait 0.25\n", 1250},
        {"a wait alone", "wait 2\n", 2000},
        {"a wait of no time", "key Enter\nwait 0\n", 0},
    };
    for (const auto& c : cases) {
        ScenarioRun run;
        const fs::path recording = run.folder / "game.keys";
        const RunResult recorded = run.run(c.script, 60, "--record '" + recording.string() + "'");
        EXPECT_EQ(recorded.status, 3) << c.what << ": " << run.output();
        EXPECT_EQ(endTime(recorded), c.end) << c.what;
        const std::string recordedTrace = fileContents(run.folder / "trace.txt");
        const fs::path replayTrace = run.folder / "replay-trace.txt";
        EXPECT_EQ(replay(recording, replayTrace), 3) << c.what;
        EXPECT_EQ(fileContents(replayTrace), recordedTrace) << c.what << "\n" << fileContents(recording);
    }
}

// Runs of random keys and waits after the players' setup, many of them ending
// with waits: each replays from its recording with the same trace, times
// and end included.
TEST(Recording, RandomRunsReplayWithTheSameTrace) {
    std::mt19937 random(15);
    const char* const keys[] = {"Enter", "Space", "1", "2", "a", "b", "c", "Esc", "F1", "Shift", "3", "x"};
    const char* const waits[] = {"0", "0.0001", "0.05", "0.5", "1", "2", "3.3"};
    const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int round = 0; round < 40; ++round) {
        std::string script = "key Enter\ntype Ann\nkey Enter\nkey 3\ntype Ben\nkey Enter\nkey 7\n";
        for (std::size_t line = pick(30); line > 0; --line) {
            script += pick(3) == 0 ? std::string("wait ") + waits[pick(std::size(waits))]
                                   : std::string("key ") + keys[pick(std::size(keys))];
            script += '\n';
        }
        if (pick(2) == 0) script += std::string("wait ") + waits[pick(std::size(waits))] + "\n";
        ScenarioRun run;
        const fs::path recording = run.folder / "game.keys";
        const RunResult recorded = run.run(script, 60, "--record '" + recording.string() + "'");
        const fs::path replayTrace = run.folder / "replay-trace.txt";
        EXPECT_EQ(replay(recording, replayTrace), recorded.status) << script;
        EXPECT_EQ(fileContents(replayTrace), fileContents(run.folder / "trace.txt")) << script;
    }
}

TEST(Recording, TheCommandLinesTimeOfDayWinsOverTheRecordings) {
    ScenarioRun run;
    const fs::path recording = run.folder / "game.keys";
    ASSERT_EQ(run.run("key Enter\n", 60, "--record '" + recording.string() + "'").status, 3);
    const fs::path again = run.folder / "again.keys";
    EXPECT_EQ(replay(recording, run.folder / "replay-trace.txt",
                     "--time-of-day 11:30:00.50 --record '" + again.string() + "'"),
              3);
    EXPECT_NE(fileContents(again).find("\ntime-of-day 11:30:00.50\n"), std::string::npos) << fileContents(again);
}

TEST(Recording, ARecordingThatCannotBeWrittenIsABadCommandLine) {
    ScenarioRun run;
    for (const std::string& target : {(run.folder / "no/such/folder.keys").string(), std::string("/dev/full")}) {
        const RunResult result = run.run("key Enter\ntype Ann\n", 60, "--record '" + target + "'");
        EXPECT_EQ(result.status, 2) << target;
        EXPECT_NE(run.output().find("cannot write the recording " + target), std::string::npos) << run.output();
    }
}

}  // namespace
}  // namespace bc::test
