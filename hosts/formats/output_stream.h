// How every file the program writes is opened and written so that nothing
// waits for ever on it: it is opened without waiting, so that a named pipe no
// program reads is an output that cannot be written rather than a program
// that hangs; a write that has to wait for its reader (a pipe, a terminal)
// waits, but gives up once the program is ending; and a regular file is
// locked while it is written, so that no other running game writes it too.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace bc {

// What opening an output found.
struct OutputOpening {
    int descriptor = -1;   // open, when neither held nor a problem
    bool regular = false;  // a regular file (locked), not a device or a pipe
    bool held = false;     // another running game writes it: it was left as it was
    std::string problem;   // why it cannot be written
};

// Opens `path` for writing (creating it, through a symbolic link to its
// target) without waiting, and locks a regular file for as long as the
// descriptor stays open.  Nothing is emptied.
OutputOpening openOutput(const std::filesystem::path& path);

// Empties a regular file that openOutput opened; on failure the descriptor
// is closed and the problem told in `opening`.
bool emptyOutput(OutputOpening& opening);

// From when `ending` says the program is ending, a write that waits for its
// reader waits a second more at most, then fails.  Set before any output is
// written; `ending` is asked on any thread.
void giveUpWaitingWhen(bool (*ending)());

// An output stream on a descriptor of its own.  After the first write that
// fails nothing more is written, and the stream is bad.
class OutputStream : public std::ostream {
public:
    OutputStream();
    ~OutputStream() override;
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    // Takes the descriptor (closing any before it) and clears the stream's state.
    void attach(int descriptor);
    // Writes what is held and closes the descriptor; false when any of it could not be written.
    bool close();
    // Why writing failed, in the system's words; empty while all went well.
    const std::string& problem() const;

private:
    class Buffer;
    std::unique_ptr<Buffer> buffer_;
};

}  // namespace bc
