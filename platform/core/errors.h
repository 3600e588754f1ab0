// Errors of the emulated PC.  A failure the game does not handle itself is
// thrown as a BasicError and ends the program through the fatal-error report
// (platform/core/fatal_report.h).
#pragma once

#include <cstdint>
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

class BasicError : public std::runtime_error {
public:
    BasicError(int code, FailPlace place);
    BasicError(ErrorCode code, FailPlace place) : BasicError(static_cast<int>(code), place) {}
    int code() const { return code_; }
    FailPlace place() const { return place_; }

private:
    int code_;
    FailPlace place_;
};

[[noreturn]] void fail(ErrorCode code, FailPlace place);

// Ctrl+C or Ctrl+Break during line entry: "*Break*" has been written after the
// typed text; the report then goes on from its third step.
struct BreakRequest {};

}  // namespace bc
