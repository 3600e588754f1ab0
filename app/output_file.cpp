/*
 * Opens an output in two steps, so that a file can be held before its contents are lost: take()
 * gets a descriptor, open() empties the file and hands the descriptor to the stream, and finish()
 * closes the stream.
 */
#include "app/output_file.h"

#include <unistd.h>

#include <utility>

namespace bc {

namespace fs = std::filesystem;

OutputFile::OutputFile(std::string what, fs::path path) : what_(std::move(what)), path_(std::move(path)) {}

OutputFile::~OutputFile() {
    if (opening_.descriptor >= 0) ::close(opening_.descriptor);
}

UsageError OutputFile::cannotWrite(const std::string& why) const {
    return UsageError("cannot write the " + what_ + " " + path_.string() + ": " + why);
}

void OutputFile::take() {
    if (opening_.descriptor >= 0) return;
    opening_ = openOutput(path_);
    if (opening_.held) throw cannotWrite("another running game writes it");
    if (!opening_.problem.empty()) throw cannotWrite(opening_.problem);
}

void OutputFile::open() {
    take();
    if (!emptyOutput(opening_)) throw cannotWrite(opening_.problem);
    // The -1 left behind keeps the destructor from closing a descriptor that the stream now has.
    stream_.attach(std::exchange(opening_.descriptor, -1));
    opened_ = true;
}

bool OutputFile::finish(std::ostream& errors) {
    // A file never opened, or already finished, counts as a success.
    if (!opened_) return true;
    opened_ = false;
    if (stream_.close()) return true;
    errors << "bible-circuit: cannot write the " << what_ << " " << path_.string() << ": " << stream_.problem()
           << "; it is incomplete\n";
    return false;
}

}  // namespace bc
