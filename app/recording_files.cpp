/*
 * Chooses the recordings folder from the environment and opens a new recording there once the last
 * one is out of its way.
 */
#include "app/recording_files.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace bc {

namespace fs = std::filesystem;

// out_ is declared before recording_, so the stream is open when the recording is built on it.
RecordingFile::RecordingFile(const fs::path& file, const TimeOfDay& start)
    : path(file), out_(file), recording_(out_, kRecordingProgram, start) {
    if (!recording_.good()) throw std::runtime_error("cannot write the recording " + file.string());
}

std::optional<fs::path> recordingsFolder() {
    // A relative XDG_STATE_HOME is to be ignored, as the base directory rules say.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && fs::path(state).is_absolute()) return fs::path(state) / "bible-circuit";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as none, since it would give a path relative to the working directory.
    if (home == nullptr || *home == '\0') return std::nullopt;
    return fs::path(home) / ".local" / "state" / "bible-circuit";
}

std::unique_ptr<RecordingFile> startLastGame(const fs::path& folder, const TimeOfDay& start) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + error.message());
    const fs::path last = folder / "last-game.keys";
    if (fs::exists(last, error)) {
        // Must come before the new file is opened, which would empty last-game.keys. An existing
        // previous-game.keys is replaced.
        fs::rename(last, folder / "previous-game.keys", error);
        if (error) throw std::runtime_error("cannot keep " + last.string() + " as previous-game.keys: " + error.message());
    }
    return std::make_unique<RecordingFile>(last, start);
}

}  // namespace bc
