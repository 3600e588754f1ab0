// Where the window keeps its recordings: this run's last-game.keys, the
// one before it kept as previous-game.keys.  A running game holds a lock on
// the file it records into, and the keeping never touches a file another
// running game holds: a window that finds last-game.keys held records into
// last-game-2.keys (or -3, ...), the first that no running game holds.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/output_file.h"
#include "hosts/formats/key_recording.h"

namespace bc {

// How a recording's first line names the program.
inline constexpr const char* kRecordingProgram = "bible-circuit " BC_VERSION;

// A recording written into a descriptor opened by openOutput, which it
// keeps (and with it the lock) until it is destroyed.
class RecordingFile {
public:
    // Throws std::runtime_error naming the file when its first lines cannot be written.
    RecordingFile(std::filesystem::path file, int descriptor, const TimeOfDay& start);

    const std::filesystem::path path;
    KeyRecording& recording() { return recording_; }
    // Why it could not be written; empty while all went well.
    const std::string& problem() const { return out_.problem(); }

private:
    OutputStream out_;
    KeyRecording recording_;
};

// Where the window keeps its recordings: $XDG_STATE_HOME/bible-circuit, or
// ~/.local/state/bible-circuit; nullopt when there is no home to keep them in.
std::optional<std::filesystem::path> recordingsFolder();

struct LastGame {
    std::unique_ptr<RecordingFile> file;
    // Set when this run records under another name than last-game.keys: why, and where.
    std::string otherName;
};

// Starts this run's last-game.keys in `folder`, the last one becoming
// previous-game.keys (each written through a symbolic link to its target).
// Throws std::runtime_error naming what failed.
LastGame startLastGame(const std::filesystem::path& folder, const TimeOfDay& start);

}  // namespace bc
