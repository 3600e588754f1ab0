#include "app/question_conversion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "questions/question_list.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

// Writes the bytes to a new file beside `to` and renames it into place, so
// that `to` is never left half written; false with errno set on failure.
bool writeWhole(const fs::path& to, const std::string& bytes) {
    std::string temporary = (to.parent_path() / ("." + to.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return false;
    // The permissions of any new file, which mkstemp narrows to the owner.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool written = ::fchmod(descriptor, 0666 & ~mask) == 0;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t count = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        written = count > 0;
        if (written) done += static_cast<std::size_t>(count);
    }
    written = ::close(descriptor) == 0 && written;
    written = written && ::rename(temporary.c_str(), to.c_str()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
    }
    return written;
}

}  // namespace

int convertQuestionFile(const fs::path& from, const fs::path& to, std::ostream& out, std::ostream& errors) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        errors << "cannot read " << from.string() << ": " << std::strerror(errno) << '\n';
        return kConversionFileError;
    }
    const std::string list{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        errors << "cannot read " << from.string() << ": " << std::strerror(errno) << '\n';
        return kConversionFileError;
    }
    std::string file;
    try {
        file = convertQuestionList(list);
    } catch (const QuestionListError& error) {
        errors << from.string() << ':' << error.line;
        if (error.column > 0) errors << ':' << error.column;
        errors << ": " << error.what() << '\n';
        return kConversionRefused;
    }
    if (!writeWhole(to, file)) {
        errors << "cannot write " << to.string() << ": " << std::strerror(errno) << '\n';
        return kConversionFileError;
    }
    const auto questions = std::count(file.begin(), file.end(), '\n');
    out << to.string() << ": " << questions << (questions == 1 ? " question\n" : " questions\n");
    return kConverted;
}

}  // namespace bc
