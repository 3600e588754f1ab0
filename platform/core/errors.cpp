/*
 * Gives failures their texts. errorMessage maps a code to its message, BasicError fixes that
 * message as its what() on construction, and describeFailure adds the file details when the error
 * carries them.
 */
#include "platform/core/errors.h"

namespace bc {

std::string errorMessage(int code) {
    // ErrorCode has int as its underlying type, so the cast is valid for any code; one without an
    // enumerator matches no case and reaches the final return.
    switch (static_cast<ErrorCode>(code)) {
        case ErrorCode::IllegalFunctionCall: return "Illegal function call";
        case ErrorCode::Overflow: return "Overflow";
        case ErrorCode::OutOfMemory: return "Out of memory";
        case ErrorCode::FileNotFound: return "File not found";
        case ErrorCode::BadFileMode: return "Bad file mode";
        case ErrorCode::InputPastEndOfFile: return "Input past end of file";
        case ErrorCode::BadFileName: return "Bad file name";
        case ErrorCode::PermissionDenied: return "Permission denied";
        case ErrorCode::PathFileAccessError: return "Path/File access error";
        case ErrorCode::PathNotFound: return "Path not found";
        case ErrorCode::ImageTooLarge: return "Image file too large for its destination";
        case ErrorCode::NotDisplayMemory: return "Screen file not for display memory";
    }
    return "Unprintable error";
}

BasicError::BasicError(int code, FailPlace place, std::optional<FileContext> file)
    : std::runtime_error(errorMessage(code)), code_(code), place_(place), file_(std::move(file)) {}

std::string describeFailure(const BasicError& error) {
    if (!error.file()) return error.what();
    const FileContext& file = *error.file();
    std::string line = file.name + ": " + error.what();
    // Empty parts are left out. Name "a.pic", folder "/games" and reason "denied" with code 53
    // give "a.pic: File not found in /games (denied)".
    if (!file.folder.empty()) line += " in " + file.folder;
    if (!file.reason.empty()) line += " (" + file.reason + ")";
    return line;
}

// Throws without a FileContext, so describeFailure yields just the message for such errors.
void fail(ErrorCode code, FailPlace place) { throw BasicError(code, place); }

}  // namespace bc
