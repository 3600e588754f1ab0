// The command line of bible-circuit.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/host.h"
#include "hosts/formats/time_of_day.h"

namespace bc {

struct Options {
    bool headless = false;
    std::string script;                        // "-" reads standard input
    std::optional<TimeOfDay> timeOfDay;
    std::optional<std::filesystem::path> trace;
    std::filesystem::path snapDir = ".";
    std::optional<std::filesystem::path> audioOut;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> driveC;
    std::optional<std::filesystem::path> record;   // write the run as a replayable script
    std::optional<std::string> replay;             // play a recorded script
    bool noRecord = false;                         // the window keeps no last-game.keys
    // The window's: each given one overrides the remembered settings for this run.
    int scale = 0;                             // 0: not given
    std::optional<bool> fullscreen;
    std::optional<bool> mute;
    std::optional<int> volume;
    std::optional<std::string> checkQuestionsFile;
    std::optional<std::string> checkQuestionsCount;
    std::optional<std::filesystem::path> convertQuestionsFrom;
    std::optional<std::filesystem::path> convertQuestionsTo;
    bool help = false;
    bool version = false;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// GNU conventions: --name VALUE or --name=VALUE, -h, -V, and "--" ending the
// options. Throws UsageError, with a one-line message, for an unknown
// option, a missing or bad value, or an argument no option takes.
Options parseOptions(const std::vector<std::string>& arguments);

// The --help text, listing every option.
std::string usageText();

}  // namespace bc
