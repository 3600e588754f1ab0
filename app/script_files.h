// Key scripts and recordings named on the command line, read whole before
// play so that a bad line is told at once, and the time of day a run starts at.
#pragma once

#include <optional>
#include <string>

#include "app/options.h"
#include "hosts/formats/time_of_day.h"
#include "hosts/headless/key_script.h"

namespace bc {

// The script ("-" is standard input), or nullopt once its first line that
// cannot be understood has been named on standard error.
std::optional<KeyScript> readScriptOrSay(const std::string& path);

// --time-of-day, else the script's own start, else the real time.
TimeOfDay startTimeOf(const Options& options, const KeyScript& script);

}  // namespace bc
