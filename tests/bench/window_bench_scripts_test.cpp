// The window benchmarks' scripts end, and say why with the program's own
// standard error, when the program they measure cannot open its window or
// never shows one: run against stand-ins for the programs.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace bc {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool onPath(const std::string& name) {
    // The shell's command -v exits with 0 only when it finds the name. The name goes in unquoted,
    // so it must be a plain word.
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

struct StandIn {
    const char* name;
    const char* script;       // bench/SCRIPT
    const char* program;      // the stand-in, under the build folder
    const char* body;         // its shell commands
    const char* waitSeconds;  // BENCH_WAIT_SECONDS, or empty
    const char* said;         // the script's own words
    const char* quoted;       // the stand-in's standard error, shown

    friend void PrintTo(const StandIn& c, std::ostream* out) { *out << c.name; }
};

class WindowBenchScript : public testing::TestWithParam<StandIn> {};

TEST_P(WindowBenchScript, FailsAtOnceWithTheProgramsOwnStandardError) {
    // A machine without Xvfb skips the test, but one that has it must have the other tools too, or
    // the test fails.
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is missing (Debian package xvfb)";
    for (const char* tool : {"xdotool", "import", "convert"}) {
        ASSERT_TRUE(onPath(tool)) << tool << " is needed by the window benchmarks";
    }
    const StandIn& standIn = GetParam();
    const test::TempFolder temp;
    const fs::path program = temp.write(fs::path("build") / standIn.program,
                                        std::string("#!/bin/sh\necho $$ >>\"") + (temp.root() / "pids").string() +
                                            "\"\n" + standIn.body + "\n");
    fs::permissions(program, fs::perms::owner_all);
    const fs::path script = fs::path(BC_TEST_SOURCE_DIR) / ".." / "bench" / standIn.script;
    const fs::path errors = temp.root() / "errors.txt";
    // TMPDIR points into the test's own folder, so that a work folder the script leaves there can
    // be counted below. A script that hangs is ended by timeout, whose status 124 differs from the
    // expected 1.
    std::string command = "TMPDIR='" + temp.root().string() + "' ";
    if (*standIn.waitSeconds != '\0') command += std::string("BENCH_WAIT_SECONDS=") + standIn.waitSeconds + " ";
    command += "timeout 60 '" + script.string() + "' '" + (temp.root() / "build").string() + "' >/dev/null 2>'" +
               errors.string() + "'";

    const auto started = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto took = std::chrono::steady_clock::now() - started;

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "124 is the test's own time limit";
    EXPECT_LT(took, 30s);
    const std::string said = test::fileContents(errors);
    EXPECT_NE(said.find(standIn.said), std::string::npos) << said;
    EXPECT_NE(said.find(standIn.quoted), std::string::npos) << said;
    // Every stand-in started is ended, and the script's folder is gone.
    std::istringstream pids(test::fileContents(temp.root() / "pids"));
    int count = 0;
    for (int pid = 0; pids >> pid; ++count) {
        // Signal 0 sends nothing and only asks whether the process exists. An ended process still
        // exists until it is reaped, so each one gets up to 5 s, looked at every 20 ms.
        for (const auto deadline = std::chrono::steady_clock::now() + 5s;
             kill(pid, 0) == 0 && std::chrono::steady_clock::now() < deadline;)
            std::this_thread::sleep_for(20ms);
        EXPECT_EQ(kill(pid, 0), -1) << "stand-in " << pid << " still runs";
    }
    EXPECT_GT(count, 0);
    int left = 0;
    // Only folders count, so pids and errors.txt do not matter, and build is the test's own.
    for (const auto& entry : fs::directory_iterator(temp.root())) left += entry.is_directory() && entry.path().filename() != "build";
    EXPECT_EQ(left, 0) << "the script left its work folder";
}

// Each script meets a program that exits with 1 at once and one that sleeps for 600 s. The
// sleeping cases set a wait of 2 s, and that number comes back in the expected message.
INSTANTIATE_TEST_SUITE_P(
    StandIns, WindowBenchScript,
    testing::Values(
        StandIn{"WindowThatCannotOpen", "bench_window.sh", "bible-circuit",
                "echo 'cannot open a window: no video: x11 not available' >&2; exit 1", "",
                "waiting for the window: the program ended, with status 1", "cannot open a window: no video"},
        StandIn{"WindowThatNeverShows", "bench_window.sh", "bible-circuit", "echo 'starting' >&2; exec sleep 600", "2",
                "the window did not come within 2 s", "starting"},
        StandIn{"SoundRunThatCannotOpen", "bench_window_sound.sh", "bench/bench_window_sound",
                "echo 'bench_window_sound: cannot open a window' >&2; exit 1", "",
                "frames ended with status 1, not 0", "bench_window_sound: cannot open a window"},
        StandIn{"SoundRunThatNeverEnds", "bench_window_sound.sh", "bench/bench_window_sound",
                "echo 'playing' >&2; exec sleep 600", "2", "did not end within 2 s", "playing"}),
    [](const testing::TestParamInfo<StandIn>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bc
