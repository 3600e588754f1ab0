// The program's own contract: its prompts before the game, the fatal-error
// report, and the exit statuses of the command line and of headless runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "scenario_run.h"
#include "tests/support/file_contents.h"

namespace bc::test {
namespace {

// Returns the exit status, or -1 if the shell did not exit normally; -1 matches no expected
// status.
int statusOf(const std::string& arguments) {
    // The order of the redirections matters: standard error follows standard output to /dev/null
    // only because that one is redirected first.
    const int raw = std::system((programCommand() + " " + arguments + " >/dev/null 2>&1").c_str());
    // std::system returns a wait status, not the exit status itself, so it has to be unpacked.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(CommandLine, ExitStatuses) {
    EXPECT_EQ(statusOf("--help"), 0);
    EXPECT_EQ(statusOf("--version"), 0);
    EXPECT_EQ(statusOf("--no-such-option"), 2);
    // A headless run needs a script: leaving it out, giving the option no value and naming a
    // missing file all count as a bad command line.
    EXPECT_EQ(statusOf("--headless"), 2);
    EXPECT_EQ(statusOf("--headless --script"), 2);
    EXPECT_EQ(statusOf("--headless --script /no/such/script"), 2);
}

struct CommandResult {
    int status = -1;
    std::string errors;  // what it wrote on standard error
};

// Runs the program with the arguments and no standard input, in a folder of the run's own.
CommandResult runCommand(const ScenarioRun& run, const std::string& arguments) {
    // Each call overwrites this file, so cases that share one run still see their own messages
    // alone.
    const auto err = run.folder / "err.txt";
    // With /dev/null as its input, a program that went on to a prompt would meet the end of input
    // instead of waiting for a person.
    const std::string command = programCommand() + " " + arguments + " </dev/null >/dev/null 2>" + err.string();
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileContents(err)};
}

TEST(CommandLine, AWrongCommandLineSaysWhatIsWrongInOneLineAndPointsToTheHelp) {
    const struct {
        const char* arguments;
        const char* firstLine;
    } cases[] = {
        {"--no-such-option", "bible-circuit: unknown or ambiguous option '--no-such-option'"},
        {"--volume=loud", "bible-circuit: --volume needs a number 0..100, not 'loud'"},
        {"-- stray", "bible-circuit: unexpected argument 'stray'"},
    };
    ScenarioRun run;
    for (const auto& c : cases) {
        const CommandResult result = runCommand(run, c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        // The whole of standard error is compared, so an extra line fails the test as surely as a
        // missing one.
        EXPECT_EQ(result.errors, std::string(c.firstLine) + "\nTry 'bible-circuit --help' for more information.\n");
    }
}

// The reasons are the system's own error texts, so the expected lines hold for English messages.
TEST(CommandLine, AFileThatCannotBeOpenedIsNamedWithTheSystemsReason) {
    const struct {
        const char* arguments;
        const char* line;
    } cases[] = {
        {"--headless --script=/no/such/script",
         "bible-circuit: cannot read the script /no/such/script: No such file or directory\n"},
        {"--headless --script=- --trace=/no/such/folder/trace.txt",
         "bible-circuit: cannot write the trace file /no/such/folder/trace.txt: No such file or directory\n"},
        {"--headless --script=- --audio-out=/", "bible-circuit: cannot write the audio file /: Is a directory\n"},
    };
    ScenarioRun run;
    for (const auto& c : cases) {
        const CommandResult result = runCommand(run, c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_EQ(result.errors, c.line);
    }
}

TEST(CommandLine, AMissingSnapshotFolderIsABadCommandLine) {
    ScenarioRun run;
    // The folder is refused as part of the command line, with status 2, and not as a failing
    // script line, which would give 4.
    EXPECT_EQ(run.run("snap here\n", 60, "--snap-dir /no/such/folder").status, 2);
}

TEST(CommandLine, ABadScriptLineEndsWithStatus4AndNamesTheLine) {
    ScenarioRun run;
    EXPECT_EQ(run.run("key Enter\n# fine\nkey NoSuchKey\n").status, 4);
    EXPECT_NE(run.output().find("line 3"), std::string::npos) << run.output();
}

TEST(StartUp, TheFirstPromptStandsOnAnEmptyTextScreen) {
    ScenarioRun run;
    const RunResult result = run.run("snap prompt\n");
    // The script ends while the program still waits at its prompt, and such a run ends with 3.
    EXPECT_EQ(result.status, 3);
    const auto rows = result.snapText("prompt");
    // The rows are indexed below, so a short snapshot has to stop the test here.
    ASSERT_EQ(rows.size(), 25u);
    // Rows and columns count from 1. The expected text is padded to 80 columns, which also proves
    // the rest of the row blank.
    EXPECT_EQ(textAt(rows, 1, 1, 80),
              "What question file do you want (Enter) Bible.tqz?                               ");
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(textAt(rows, row, 1, 80), std::string(80, ' ')) << row;
}

TEST(StartUp, EnterLoadsTheShippedBankAndGoesOnToTheSetup) {
    ScenarioRun run;
    // Enter alone accepts the file name that the prompt offers.
    const RunResult result = run.run("key Enter\nsnap setup\n");
    EXPECT_EQ(result.status, 3);
    EXPECT_TRUE(result.hasEvent("screen graphics"));
    EXPECT_TRUE(result.eventsOf({"fatal"}).empty());
    EXPECT_EQ(textAt(result.snapText("setup"), 1, 1, 29), "Type your first name player 1");
}

TEST(StartUp, AMissingQuestionFileEndsInTheFatalReport) {
    ScenarioRun run;
    // The missing file comes to light only after the second prompt is answered, so the first
    // snapshot still shows both prompts and the second shows the report.
    const RunResult result = run.run("type nothere.tqz\nkey Enter\nsnap count\ntype 3\nkey Enter\nsnap report\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.eventsOf({"fatal", "exit"}), (std::vector<std::string>{"fatal File not found", "exit 1"}));
    const auto prompts = result.snapText("count");
    EXPECT_EQ(textAt(prompts, 1, 1, 61), "What question file do you want (Enter) Bible.tqz? nothere.tqz");
    EXPECT_EQ(textAt(prompts, 2, 1, 30), "How many questions are there? ");
    // The bank is read on the graphics screen, 40 columns wide.
    const auto report = result.snapText("report");
    std::string shown;
    // The message is longer than 40 columns and runs over the row's end, so the rows are joined
    // before the search. For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0,
    // which adds nothing.
    for (const auto& row : report) shown += row.substr(0, row.find_last_not_of(' ') + 1);
    EXPECT_NE(shown.find("File not found in module CIRCUIT at address "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Hit any key to return to system"), std::string::npos) << shown;
    // A terminal is told the file and the folder it was looked for in.
    const std::string line =
        "bible-circuit: nothere.tqz: File not found in " + std::filesystem::current_path().string() + "\n";
    // The folder expected is the test's own working folder, so the program has to be started from
    // there.
    EXPECT_NE(run.output().find(line), std::string::npos) << run.output();
}

TEST(StartUp, CtrlCInTheFirstPromptBreaksOffAfterTheTypedText) {
    ScenarioRun run;
    const RunResult result = run.run("type abc\nkey Ctrl+C\nsnap break\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.hasEvent("fatal *Break*"));
    // The prompt with its closing space fills columns 1 to 50, so the typed text begins at 51 and
    // the break mark follows it directly.
    EXPECT_EQ(textAt(result.snapText("break"), 1, 51, 10), "abc*Break*");
}

}  // namespace
}  // namespace bc::test
