// The keys of the page's game as a recording, whole as text at every key:
// what the page keeps in the browser's storage and offers as a .keys file.
// A game on a question file the player gave the page cannot be replayed
// without that file, so the recording's comment line names it.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "host/host.h"
#include "hosts/formats/key_recording.h"

namespace bc {

class PageRecording {
public:
    // `program` names the program and its version.
    PageRecording(std::string_view program, const TimeOfDay& start);
    PageRecording(const PageRecording&) = delete;
    PageRecording& operator=(const PageRecording&) = delete;

    // Where the game's presses are written.
    KeyRecording& recording() { return recording_; }
    // The player gave the page a question file, on drive C: as `dosPath`
    // (C:\MY.TQZ).
    void questionFileGiven(std::string_view dosPath) { questionFile_ = dosPath; }

    // The recording as a key script.
    std::string text() const;

private:
    std::string comment_;       // the first line as the recording wrote it
    std::string questionFile_;  // empty while none was given
    std::ostringstream lines_;
    KeyRecording recording_;
};

}  // namespace bc
