// Recorded games as regression tests: every recording in this folder
// (NAME.keys), replayed headless by the built program, gives the trace
// beside it (NAME.trace) line for line, times included.  A game played on a
// question file that is not shipped has the folder that drive C: stood for
// beside it (NAME.drive-c/).  A trace is made again only with
// tools/remake-replay-trace, and its change is reviewed as any other.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/program_under_test.h"
#include "tests/support/shell_quoting.h"
#include "tests/support/temp_folder.h"

namespace bc::test {
namespace {

namespace fs = std::filesystem;

const fs::path kReplayDir = fs::path(BC_TEST_SOURCE_DIR) / "replays";

// The names of the folder's files (or folders) that end in `extension`,
// without it, in order.
std::vector<std::string> namesEndingIn(const std::string& extension, fs::file_type type = fs::file_type::regular) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kReplayDir)) {
        if (entry.status().type() == type && entry.path().extension() == extension) {
            names.push_back(entry.path().stem());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Where two traces first part, for a reader: the line's number and both lines.
std::string firstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& replayed) {
    const std::size_t common = std::min(expected.size(), replayed.size());
    std::size_t line = 0;
    while (line < common && expected[line] == replayed[line]) ++line;
    const auto shown = [&line](const std::vector<std::string>& lines) {
        return line < lines.size() ? "\"" + lines[line] + "\"" : std::string("(the end)");
    };
    return "line " + std::to_string(line + 1) + ": the trace says " + shown(expected) + ", the replay " +
           shown(replayed) + " (" + std::to_string(expected.size()) + " lines against " +
           std::to_string(replayed.size()) + ")";
}

class Replay : public ::testing::TestWithParam<std::string> {};

TEST_P(Replay, GivesItsTraceLineForLine) {
    const std::string& name = GetParam();
    const fs::path recording = kReplayDir / (name + ".keys");
    const fs::path expectedTrace = kReplayDir / (name + ".trace");
    const fs::path driveC = kReplayDir / (name + ".drive-c");
    const std::string remake = "if the change is meant, make the trace again with tools/remake-replay-trace " + name +
                               " and review its difference";
    ASSERT_TRUE(fs::is_regular_file(expectedTrace)) << "no " << expectedTrace.filename() << " beside "
                                                    << recording.filename() << ": make it with "
                                                    << "tools/remake-replay-trace " << name;

    // Started in a folder of its own: a typed relative path starts there.
    const TempFolder work;
    const fs::path trace = work.root() / "trace.txt";
    const fs::path output = work.root() / "output.txt";
    std::string command = "cd " + shellQuoted(work.root()) + " && timeout -s KILL 120 " + programCommand() +
                          " --headless --replay " + shellQuoted(recording) + " --trace " + shellQuoted(trace) +
                          " --data-dir " + shellQuoted(std::string(BC_DATA_DIR));
    if (fs::is_directory(driveC)) command += " --drive-c " + shellQuoted(driveC);
    command += " >" + shellQuoted(output) + " 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) != 124 && WEXITSTATUS(raw) != 137)
        << "the replay did not end: " << fileContents(output);

    const std::vector<std::string> expected = linesOf(fileContents(expectedTrace));
    const std::vector<std::string> replayed = linesOf(fileContents(trace));
    ASSERT_FALSE(expected.empty()) << expectedTrace << " is empty";
    EXPECT_TRUE(expected == replayed) << firstDifference(expected, replayed) << "; " << remake
                                      << "\nwhat the program printed:\n"
                                      << fileContents(output);
}

INSTANTIATE_TEST_SUITE_P(Recordings, Replay, ::testing::ValuesIn(namesEndingIn(".keys")), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
});

// A trace without its recording would test nothing, and a question-file
// folder without its recording would be left over.
TEST(ReplayFolder, HoldsNoTraceOrDriveWithoutItsRecording) {
    const std::vector<std::string> recordings = namesEndingIn(".keys");
    EXPECT_FALSE(recordings.empty()) << kReplayDir << " holds no recording";
    for (const auto& [extension, type] : {std::pair{".trace", fs::file_type::regular},
                                          std::pair{".drive-c", fs::file_type::directory}}) {
        for (const std::string& name : namesEndingIn(extension, type)) {
            EXPECT_TRUE(std::binary_search(recordings.begin(), recordings.end(), name))
                << name << extension << " has no " << name << ".keys beside it";
        }
    }
}

}  // namespace
}  // namespace bc::test
