// A file a run writes besides the screen (the trace, the audio, a
// recording), named on the command line and written as every output is
// (hosts/formats/output_stream.h).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/options.h"
#include "hosts/formats/output_stream.h"

namespace bc {

// An output named on the command line, opened only once the run has started
// (the window is open, the script has been read), so that a start that fails
// leaves the file as it was.  A failed write is remembered by the stream;
// finish() closes the file and says whether everything reached it.
class OutputFile {
public:
    // what: how messages name the file ("trace file").
    OutputFile(std::string what, std::filesystem::path path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the file without emptying it yet; throws UsageError, naming the
    // file and why, when it cannot be written or another running game writes it.
    void take();
    // Empties the file (taking it first when it is not yet).
    void open();
    // The stream to write to; it takes nothing before open().
    std::ostream& stream() { return stream_; }
    const std::filesystem::path& path() const { return path_; }
    // Why writing failed; empty while all went well.
    const std::string& problem() const { return stream_.problem(); }
    // Closes the file; false, after saying so on `errors`, when any of it
    // could not be written.
    bool finish(std::ostream& errors);

private:
    UsageError cannotWrite(const std::string& why) const;

    std::string what_;
    std::filesystem::path path_;
    OutputStream stream_;
    OutputOpening opening_;
    bool opened_ = false;
};

}  // namespace bc
