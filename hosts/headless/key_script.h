// The key script of a headless run: one command a line ("type TEXT",
// "key NAME", "wait SECONDS", "snap NAME", and as the first command
// "time-of-day HH:MM:SS.CC"); blank lines and lines starting with "#" are
// ignored.
#pragma once

#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

// The most bytes a script may hold: many times a long game's recording, and
// little enough to be held whole.
inline constexpr std::size_t kMostScriptBytes = std::size_t{64} << 20;

// A script read whole and checked, and kept as its text: its commands are
// read again one at a time as they are played, so that a script costs little
// more than its own bytes however many commands it holds.
class KeyScript {
public:
    KeyScript() = default;  // no command at all

    // Reads and checks the whole script.  Throws ScriptError naming the first
    // line that cannot be understood (a line longer than 1 MB is one), or the
    // line at which the script grows beyond `mostBytes` or beyond the memory
    // there is.  A UTF-8 byte-order mark at its start is skipped.
    explicit KeyScript(std::istream& in, std::size_t mostBytes = kMostScriptBytes);

    // The time of day of a first "time-of-day" command.
    const std::optional<TimeOfDay>& startTime() const { return startTime_; }

    // The script's commands in order.  A "type" line is one Type command that
    // keeps its text: its presses are made only as they are pressed.
    class Commands {
    public:
        explicit Commands(const KeyScript& script) : text_(script.text_) {}
        // The next command; false after the last.
        bool next(ScriptCommand& command);

        // What the lines read so far bear on the next one.
        struct Reading {
            int line = 0;             // the lines read
            Cycles scriptedTime = 0;  // their waits added up
            bool commandSeen = false;
        };

    private:
        std::string_view text_;
        std::size_t at_ = 0;
        Reading reading_;
    };

private:
    std::string text_;  // the script's lines, each ended by a line feed
    std::optional<TimeOfDay> startTime_;
};

// Every command of the script at once: for scripts that are held in memory
// anyway (tests, fuzzing).  Throws ScriptError as KeyScript does.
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
