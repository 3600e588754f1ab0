// Every way the program ends says so in one line and gives a defined exit
// status: a bad command line, a script that cannot be read, a start folder
// that is gone, and outputs that cannot be written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "scenario_run.h"
#include "tests/support/file_contents.h"
#include "tests/support/shell_quoting.h"

extern char** environ;

namespace bc::test {
namespace {

namespace fs = std::filesystem;

// These endings are the native program's own (signals, devices, folders):
// they are tested on it whichever program the other scenarios run.
constexpr const char* kProgram = kNativeProgram;

using Ending = ShellEnding;

Ending endingOf(const ScenarioRun& run, const std::string& commandLine) {
    return shellEnding(run, commandLine, kProgram);
}

struct EndingCase {
    const char* name;
    const char* script;       // written to $F/script.txt
    const char* commandLine;  // for bash
    int status;
    const char* message;      // how standard error begins: one line, or nothing
};

std::ostream& operator<<(std::ostream& out, const EndingCase& c) { return out << c.name; }

class ProgramEnd : public ::testing::TestWithParam<EndingCase> {};

TEST_P(ProgramEnd, SaysWhyInOneLine) {
    const EndingCase& c = GetParam();
    ScenarioRun run;
    run.writeFile("script.txt", c.script);
    run.writeFile("q.tqz", distinctAnswersFile(1));
    fs::create_directories(run.folder / "snaps");
    fs::create_symlink("/dev/full", run.folder / "snaps" / "full.txt");
    expectSaysWhyInOneLine(endingOf(run, c.commandLine), c.status, c.message);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramEnd, ::testing::Values(
    EndingCase{"AnEmptyDataFolder", "key Enter\n", "$P --headless --script $F/script.txt --data-dir ''", 2,
               "bible-circuit: --data-dir needs a folder\n"},
    EndingCase{"AnEmptyDriveC", "", "$P --drive-c '' --check-questions c:\\\\q.tqz", 2,
               "bible-circuit: --drive-c needs a folder\n"},
    EndingCase{"AnEndlessScriptLine", "", "$P --headless --script /dev/zero --data-dir $D", 4,
               "bible-circuit: script line 1: a line longer than 1 MB\n"},
    EndingCase{"ATraceOnAFullDevice", "key Enter\n", "$P --headless --script $F/script.txt --data-dir $D --trace /dev/full", 2,
               "bible-circuit: cannot write the trace file /dev/full: it is incomplete\n"},
    EndingCase{"AudioOnAFullDevice", "key Enter\n",
               "$P --headless --script $F/script.txt --data-dir $D --audio-out /dev/full", 2,
               "bible-circuit: cannot write the audio file /dev/full: it is incomplete\n"},
    EndingCase{"ASnapshotOnAFullDevice", "snap full\n",
               "$P --headless --script $F/script.txt --data-dir $D --snap-dir $F/snaps", 2,
               "bible-circuit: cannot write "},
    EndingCase{"ACheckWrittenToAFullDevice", "", "$P --check-questions $F/q.tqz >/dev/full", 2,
               "bible-circuit: cannot write the standard output\n"},
    EndingCase{"StartedInADeletedFolder", "key Enter\n",
               "mkdir $F/gone && cd $F/gone && rmdir $F/gone && $P --headless --script $F/script.txt --data-dir $D", 3,
               ""},
    EndingCase{"ARelativePathFromADeletedFolder", "type q.tqz\nkey Enter\ntype 1\nkey Enter\n",
               "mkdir $F/gone && cd $F/gone && rmdir $F/gone && $P --headless --script $F/script.txt --data-dir $D "
               "--trace $F/trace.txt && exit 9; status=$?; grep -q \"fatal Path not found\" $F/trace.txt || exit 8; "
               "exit $status",
               1, ""},
    EndingCase{"ARelativeDataFolderFromADeletedFolder", "key Enter\n",
               "mkdir $F/gone && cd $F/gone && rmdir $F/gone && $P --headless --script $F/script.txt --data-dir data", 2,
               "bible-circuit: cannot find the folder data: the folder the program was started in no longer exists\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The message names the script; only its start is fixed.
TEST(ProgramEndMessages, AScriptThatIsAFolderIsNamed) {
    ScenarioRun run;
    const Ending ending = endingOf(run, "$P --headless --script $F --data-dir $D");
    EXPECT_EQ(ending.errors, "bible-circuit: cannot read the script " + run.folder.string() + ": it is a folder\n");
}

// Writing into a pipe whose reader has gone is a lost output, not a signal.
TEST(ProgramEndMessages, ATraceIntoAClosedPipeSaysSo) {
    ScenarioRun run;
    const fs::path script = run.writeFile("script.txt", "key Enter\n");
    const fs::path errors = run.folder / "errors.txt";
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    close(pipeEnds[0]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::vector<std::string> arguments = {kProgram, "--headless", "--script", script.string(), "--data-dir",
                                                kDataDir, "--trace", "/dev/stdout"};
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, kProgram, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_EQ(fileContents(errors), "bible-circuit: cannot write the trace file /dev/stdout: it is incomplete\n");
}

// A WAV file written into a pipe cannot have its sizes filled in at the end:
// it carries the sizes of a stream of unknown length.
TEST(ProgramEndMessages, AWavIntoAPipeHasTheStreamingHeader) {
    ScenarioRun run;
    const fs::path script = run.writeFile("script.txt", "key Enter\nwait 1\nkey Esc\n");
    const std::string command = shellQuoted(kProgram) + " --headless --script " + shellQuoted(script) +
                                " --data-dir " + shellQuoted(kDataDir) + " --audio-out /dev/stdout 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string wav;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, out)) > 0;) wav.append(chunk, got);
    const int raw = pclose(out);
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 3);
    ASSERT_GE(wav.size(), 44u + 2 * 48000);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(4, 4), std::string(4, '\xFF'));
    EXPECT_EQ(wav.substr(36, 8), "data" + std::string(4, '\xFF'));
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A field of a gigabyte (a sparse file: no disk is used) in a program that may
// take only 64 MB of address space: the field is refused as too long before it
// is held, and the run ends by the report, not by a failed allocation.
TEST(ProgramEndMessages, AHugeFieldUnderAMemoryLimitIsOutOfMemory) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers reserve far more address space than the limit allows";
    ASSERT_EQ(std::system("command -v prlimit >/dev/null"), 0) << "prlimit (util-linux) is needed";
    ScenarioRun run;
    const fs::path huge = run.writeFile("huge.tqz", "1\n\"");
    fs::resize_file(huge, std::uintmax_t{1} << 30);
    run.writeFile("script.txt", "type huge.tqz\nkey Enter\ntype 1\nkey Enter\n");
    const struct {
        const char* name;
        const char* commandLine;
        int status;
    } cases[] = {
        {"the game", "$P --headless --script script.txt --data-dir $D --trace trace.txt", 1},
        {"the checker", "$P --check-questions huge.tqz", 2},
    };
    for (const auto& c : cases) {
        const Ending ending = endingOf(run, std::string("cd $F && prlimit --as=67108864 ") + c.commandLine);
        EXPECT_EQ(ending.status, c.status) << c.name << ": " << ending.errors;
        EXPECT_EQ(ending.errors.rfind("bible-circuit: ", 0), 0u) << c.name << ": " << ending.errors;
        EXPECT_NE(ending.errors.find("Out of memory"), std::string::npos) << c.name << ": " << ending.errors;
        EXPECT_EQ(std::count(ending.errors.begin(), ending.errors.end(), '\n'), 1) << c.name << ": " << ending.errors;
    }
    EXPECT_NE(fileContents(run.folder / "trace.txt").find(" fatal Out of memory\n"), std::string::npos);
}

// A script is read whole before play, and costs a small multiple of its
// bytes whatever its commands: one of 60 MB plays, and an endless one is
// refused at 64 MB, in a program that may take 400 MB of address space.
TEST(ProgramEndMessages, ALongScriptUnderAMemoryLimitIsReadInFullOrRefused) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers reserve far more address space than the limit allows";
    ASSERT_EQ(std::system("command -v prlimit >/dev/null"), 0) << "prlimit (util-linux) is needed";
    ScenarioRun run;
    const struct {
        const char* name;
        const char* commandLine;
        int status;
        const char* errors;
    } cases[] = {
        {"a script of 60 MB", "yes \"key Space\" | head -c 60000000 | prlimit --as=400000000 $P --headless --script - "
                              "--data-dir $D",
         3, ""},
        {"an endless script", "yes \"key Space\" | prlimit --as=400000000 $P --headless --script - --data-dir $D", 4,
         "bible-circuit: script line 6710887: the script is longer than 64 MB\n"},
    };
    for (const auto& c : cases) {
        const Ending ending = endingOf(run, c.commandLine);
        EXPECT_EQ(ending.status, c.status) << c.name << ": " << ending.errors;
        EXPECT_EQ(ending.errors, c.errors) << c.name;
    }
}

// Outputs are opened only once the run has started: a start that fails
// leaves an earlier trace as it was.
TEST(ProgramEndMessages, AFailedStartTruncatesNoOutput) {
    ScenarioRun run;
    const fs::path trace = run.writeFile("trace.txt", "kept\n");
    const fs::path audio = run.writeFile("audio.wav", "kept\n");
    const fs::path badScript = run.writeFile("bad.txt", "key NoSuchKey\n");
    const fs::path goodScript = run.writeFile("good.txt", "key Enter\n");
    const std::string outputs = " --data-dir $D --trace " + shellQuoted(trace) + " --audio-out " + shellQuoted(audio);
    EXPECT_EQ(endingOf(run, "$P --headless --script " + shellQuoted(badScript) + outputs).status, 4);
    EXPECT_EQ(
        endingOf(run, "$P --headless --script " + shellQuoted(goodScript) + " --snap-dir /no/such" + outputs).status,
        2);
    EXPECT_EQ(fileContents(trace), "kept\n");
    EXPECT_EQ(fileContents(audio), "kept\n");
}

}  // namespace
}  // namespace bc::test
