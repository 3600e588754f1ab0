/*
 * Opens and closes one output file; a failed open becomes a UsageError, a failed write a message
 * and false.
 */
#include "app/output_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "app/options.h"

namespace bc {

OutputFile::OutputFile(std::string what, std::filesystem::path path, std::ios::openmode mode)
    : what_(std::move(what)), path_(std::move(path)), mode_(mode | std::ios::out | std::ios::trunc) {}

void OutputFile::open() {
    stream_.open(path_, mode_);
    if (!stream_) throw UsageError("cannot write the " + what_ + " " + path_.string() + ": " + std::strerror(errno));
}

bool OutputFile::finish(std::ostream& errors) {
    // A file that was not opened has nothing to lose.
    if (!stream_.is_open()) return true;
    // Closing flushes the buffer, so the last failures show only afterwards.
    stream_.close();
    if (stream_) return true;
    errors << "bible-circuit: cannot write the " << what_ << " " << path_.string() << ": it is incomplete\n";
    return false;
}

}  // namespace bc
