#include "app/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace bc {
namespace {

// A new file beside `to`, named ".NAME.XXXXXX", that no other run holds;
// its descriptor, or -1 with errno set.  It is made with the permissions
// of any new file, the file system taking the umask off them: mkstemp's
// would be the owner's alone, and not every file system (node's) can be
// asked for the umask to widen them by.
int createTemporary(const std::filesystem::path& to, std::string& name) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(6, ' ');
        for (char& c : suffix) c = kLetters[letter(entropy)];
        name = (to.parent_path() / ("." + to.filename().string() + "." + suffix)).string();
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

}  // namespace

bool writeWholeFile(const std::filesystem::path& to, const std::string& bytes) {
    std::string temporary;
    const int descriptor = createTemporary(to, temporary);
    if (descriptor < 0) return false;
    bool written = true;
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

}  // namespace bc
