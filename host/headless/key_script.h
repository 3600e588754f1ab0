// The key script of a headless run: one command a line ("type TEXT",
// "key NAME", "wait SECONDS", "snap NAME", and as the first command
// "time-of-day HH:MM:SS.CC"); blank lines and lines starting with "#" are
// ignored.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/host.h"

namespace bc {

struct ScriptCommand {
    enum class Kind { Press, Wait, Snap, StartTime };
    Kind kind = Kind::Press;
    KeyPress press{};
    TimeOfDay startTime{};  // StartTime: the time of day the run starts at
    std::string name;   // the key's name (Press) or the snapshot's (Snap)
    Cycles duration = 0;
    int line = 0;
};

struct ScriptError : std::runtime_error {
    ScriptError(int lineNumber, const std::string& what)
        : std::runtime_error(what), line(lineNumber) {}
    int line;
};

// Reads the whole script; throws ScriptError naming the first line that
// cannot be understood (a line longer than 1 MB is one).  A "type" line
// becomes one Press per character.
std::vector<ScriptCommand> readKeyScript(std::istream& in);

}  // namespace bc
