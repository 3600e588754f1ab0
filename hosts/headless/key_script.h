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
    enum class Kind { Press, Type, Wait, Snap, StartTime };
    Kind kind = Kind::Press;
    KeyPress press{};
    TimeOfDay startTime{};  // StartTime: the time of day the run starts at
    // The key's name (Press), the text to type in UTF-8 (Type) or the
    // snapshot's name (Snap).
    std::string name;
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
// becomes one Type command that keeps its text: its presses are made only as
// they are pressed, so that a long text costs no more than its own bytes.
std::vector<ScriptCommand> readKeyScript(std::istream& in);

// The presses a typed text makes, one a character, each with the name it is
// traced under (as a script would press it).
class TypedKeys {
public:
    TypedKeys(std::string text, int line) : text_(std::move(text)), line_(line) {}
    // The next press; false after the last.  Throws ScriptError at a
    // character the keyboard cannot type.
    bool operator()(KeyPress& press, std::string& keyName);

private:
    std::string text_;
    std::size_t at_ = 0;
    int line_;
};

}  // namespace bc
