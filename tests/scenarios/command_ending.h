// How a command line of the native program ends: its exit status and what it
// said on standard error.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "scenario_run.h"
#include "tests/support/file_contents.h"

namespace bc::test {

// These endings are the native program's own (signals, devices, folders):
// they are tested on it whichever program the other scenarios run.
inline constexpr const char* kNativeProgram = BC_BUILD_DIR "/bible-circuit";

inline std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Ending {
    int status = -1;
    std::string errors;  // standard error
};

// Runs a bash command line in which $P is the program, $D the data folder
// and $F the run's own folder.
inline Ending endingOf(const ScenarioRun& run, const std::string& commandLine) {
    const std::filesystem::path errors = run.folder / "errors.txt";
    const std::string command = "P=" + shellQuoted(kNativeProgram) + " D=" + shellQuoted(kDataDir) +
                                " F=" + shellQuoted(run.folder) + " bash -c " + shellQuoted(commandLine) + " 2>" +
                                shellQuoted(errors);
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), fileContents(errors)};
}

}  // namespace bc::test
