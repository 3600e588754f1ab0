#include "app/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "hosts/formats/file_targets.h"

namespace bc {

std::string writeWholeFile(const std::filesystem::path& to, const std::string& bytes) {
    const std::filesystem::path target = writtenTarget(to);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return kNotARegularFile;
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return std::strerror(errno);
    // The file's own permissions, or those of any new file, which mkstemp narrows to the owner.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool written = ::fchmod(descriptor, exists ? existing.st_mode & 07777 : 0666 & ~mask) == 0;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t count = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count == 0) errno = EIO;
        written = count > 0;
        if (written) done += static_cast<std::size_t>(count);
    }
    written = ::close(descriptor) == 0 && written;
    written = written && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (written) return {};
    const int error = errno;
    ::unlink(temporary.c_str());
    return std::strerror(error);
}

}  // namespace bc
