/*
 * After mkstemp, any failed step clears `written`, which skips the rename and removes the
 * temporary file.
 */
#include "app/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace bc {

bool writeWholeFile(const std::filesystem::path& to, const std::string& bytes) {
    // The same folder keeps the rename within one file system; mkstemp fills in the X's in place.
    std::string temporary = (to.parent_path() / ("." + to.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return false;
    // The permissions of any new file, which mkstemp narrows to the owner.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A mask of 022 gives 0644.
    bool written = ::fchmod(descriptor, 0666 & ~mask) == 0;
    // write may take fewer bytes than asked, so the loop resumes at `done`.
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t count = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        written = count > 0;
        if (written) done += static_cast<std::size_t>(count);
    }
    // close stands first so that it runs even after a failed write.
    written = ::close(descriptor) == 0 && written;
    written = written && ::rename(temporary.c_str(), to.c_str()) == 0;
    if (!written) {
        // unlink may change errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
    }
    return written;
}

}  // namespace bc
