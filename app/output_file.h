// A file a run writes besides the screen (the trace, the audio): named on
// the command line, but opened only once the run has started (the window is
// open, the script has been read), so that a start that fails leaves the
// file as it was.  A failed write is remembered by the stream; finish()
// closes the file and says whether everything reached it.
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace bc {

class OutputFile {
public:
    // what: how messages name the file ("trace file").
    OutputFile(std::string what, std::filesystem::path path, std::ios::openmode mode = std::ios::out);

    // Opens the file, emptying it; throws UsageError when it cannot be written.
    void open();
    // The stream to write to; it takes nothing before open().
    std::ostream& stream() { return stream_; }
    // Flushes and closes the file; false, after saying so on `errors`, when
    // any of it could not be written.
    bool finish(std::ostream& errors);

private:
    std::string what_;
    std::filesystem::path path_;
    std::ios::openmode mode_;
    std::ofstream stream_;
};

}  // namespace bc
