// Where the window keeps its recordings: this run's last-game.keys, the
// one before it kept as previous-game.keys.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "hosts/formats/key_recording.h"

namespace bc {

// How a recording's first line names the program.
inline constexpr const char* kRecordingProgram = "bible-circuit " BC_VERSION;

class RecordingFile {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    RecordingFile(const std::filesystem::path& path, const TimeOfDay& start);

    const std::filesystem::path path;
    KeyRecording& recording() { return recording_; }

private:
    std::ofstream out_;
    KeyRecording recording_;
};

// Where the window keeps its recordings: $XDG_STATE_HOME/bible-circuit, or
// ~/.local/state/bible-circuit; nullopt when there is no home to keep them in.
std::optional<std::filesystem::path> recordingsFolder();

// Starts this run's last-game.keys in `folder`, the last one becoming
// previous-game.keys.  Throws std::runtime_error naming what failed.
std::unique_ptr<RecordingFile> startLastGame(const std::filesystem::path& folder, const TimeOfDay& start);

}  // namespace bc
