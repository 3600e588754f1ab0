// Errors of the emulated PC.  A failure the game does not handle itself is
// thrown as a BasicError and ends the program through the fatal-error report
// (Machine::reportFatalError, platform/machine.h).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace bc {

enum class ErrorCode : int {
    IllegalFunctionCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    FileNotFound = 53,
    BadFileMode = 54,
    InputPastEndOfFile = 62,
    BadFileName = 64,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    PathNotFound = 76,
    // Errors of our own, for files the game must refuse to load.
    ImageTooLarge = 240,
    NotDisplayMemory = 241,
};

// The message the report shows for an error code; "Unprintable error" for a
// code without one.
std::string errorMessage(int code);

// Where a failure happened, shown as "SSSS:OOOO": the segment names the
// module, the offset the operation.  Each failing operation has its own place.
struct FailPlace {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
};

// The file a failure is about: what a terminal is told besides the screen's
// report, so that a broken install or a mistyped path can be seen there.
struct FileContext {
    std::string name;    // as the game or the player named it
    std::string folder;  // the host folder it was looked for in
    std::string reason;  // the system's own reason; empty when it gave none
};

class BasicError : public std::runtime_error {
public:
    BasicError(int code, FailPlace place, std::optional<FileContext> file = std::nullopt);
    BasicError(ErrorCode code, FailPlace place, std::optional<FileContext> file = std::nullopt)
        : BasicError(static_cast<int>(code), place, std::move(file)) {}
    int code() const { return code_; }
    FailPlace place() const { return place_; }
    const std::optional<FileContext>& file() const { return file_; }

private:
    int code_;
    FailPlace place_;
    std::optional<FileContext> file_;
};

// One line for a terminal: "quiz1.mmf: File not found in /usr/share/bible-circuit",
// with the system's reason after it where it says more than the message.
std::string describeFailure(const BasicError& error);

[[noreturn]] void fail(ErrorCode code, FailPlace place);

// Where a failed allocation is reported: it can happen in any operation, so
// it has a place of its own.
inline constexpr FailPlace kOutOfMemoryPlace{0x0C00, 0x0010};

// Ctrl+C or Ctrl+Break during line entry: "*Break*" has been written after the
// typed text; the report then goes on from its third step.
struct BreakRequest {};

}  // namespace bc
