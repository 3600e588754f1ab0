/*
 * Picks the file that a new game is recorded into and saves the game before it. startLastGame
 * tries the numbered names in turn, and the first one it can hold is handed to a RecordingFile.
 * The order is open, copy, empty: the lock comes first, and the old keys are cleared only once
 * their copy is complete.
 */
#include "app/recording_files.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "hosts/formats/user_folders.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

// More windows than anyone plays at once.
constexpr int kMostNames = 20;

// Number 1 is last-game.keys and number 3 is last-game-3.keys.
fs::path recordingName(const fs::path& folder, int number) {
    return folder / (number == 1 ? std::string("last-game.keys") : "last-game-" + std::to_string(number) + ".keys");
}

// Keeps the game recorded in `last` (which this run holds) as
// previous-game.keys; false, changing nothing, when another running game
// holds previous-game.keys.
bool keepAsPrevious(const fs::path& last, const fs::path& folder) {
    // The caller has opened this file but not yet emptied it, so the old keys are still there to
    // read.
    std::ifstream in(last, std::ios::binary);
    const std::string keys{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A new last-game.keys: nothing to keep, and the previous game stays.
    if (keys.empty()) return true;
    const fs::path previous = folder / "previous-game.keys";
    const std::string cannot = "cannot keep " + last.string() + " as previous-game.keys: ";
    OutputOpening opening = openOutput(previous);
    if (opening.held) return false;
    if (!opening.problem.empty() || !emptyOutput(opening)) throw std::runtime_error(cannot + opening.problem);
    OutputStream out;
    out.attach(opening.descriptor);
    out << keys;
    // Success is told only after the close, because the caller empties the original next.
    if (!out.close()) throw std::runtime_error(cannot + out.problem());
    return true;
}

}  // namespace

// out_ is declared before recording_, so it exists by now; the comma attaches the descriptor
// before KeyRecording is given the stream.
RecordingFile::RecordingFile(fs::path file, int descriptor, const TimeOfDay& start)
    : path(std::move(file)), recording_((out_.attach(descriptor), out_), kRecordingProgram, start) {
    if (!recording_.good()) throw std::runtime_error("cannot write " + path.string() + ": " + out_.problem());
}

std::optional<fs::path> recordingsFolder() {
    const std::optional<fs::path> state = userFolder("XDG_STATE_HOME", fs::path(".local") / "state");
    if (!state) return std::nullopt;
    return *state / "bible-circuit";
}

LastGame startLastGame(const fs::path& folder, const TimeOfDay& start) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + error.message());
    std::string otherName;
    for (int number = 1; number <= kMostNames; ++number) {
        const fs::path path = recordingName(folder, number);
        OutputOpening opening = openOutput(path);
        if (opening.held) {
            // Only the first reason is kept, as it tells why last-game.keys itself was passed
            // over.
            if (otherName.empty()) otherName = "another running game writes last-game.keys";
            continue;
        }
        if (!opening.problem.empty()) throw std::runtime_error("cannot write " + path.string() + ": " + opening.problem);
        // Only the one last game moves on; a device or a pipe in its place is written as it is.
        if (number == 1 && opening.regular && !keepAsPrevious(path, folder)) {
            ::close(opening.descriptor);
            otherName = "another running game writes previous-game.keys";
            continue;
        }
        if (!emptyOutput(opening)) throw std::runtime_error("cannot write " + path.string() + ": " + opening.problem);
        LastGame last{std::make_unique<RecordingFile>(path, opening.descriptor, start), {}};
        // otherName is set by now: number 1 returns, throws or leaves a reason.
        if (number > 1) last.otherName = otherName + "; the keys of this game are kept in " + path.string();
        return last;
    }
    throw std::runtime_error("other running games write every last-game.keys up to " +
                             recordingName(folder, kMostNames).string());
}

}  // namespace bc
