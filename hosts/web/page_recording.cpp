/*
 * Keeps a game's recording as text and, on request, puts the question file's name into its first
 * line.
 */
#include "hosts/web/page_recording.h"

namespace bc {

PageRecording::PageRecording(std::string_view program, const TimeOfDay& start) : recording_(lines_, program, start) {
    const std::string written = lines_.str();
    comment_ = written.substr(0, written.find('\n'));
}

std::string PageRecording::text() const {
    const std::string lines = lines_.str();
    if (questionFile_.empty()) return lines;
    // The rest starts at the newline, since lines still begins with comment_.
    return comment_ + ", on the player's question file " + questionFile_ +
           " (replay it with that file in the folder of --drive-c)" + lines.substr(comment_.size());
}

}  // namespace bc
