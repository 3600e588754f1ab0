#include "hosts/formats/output_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <streambuf>
#include <utility>

namespace bc {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::atomic<bool (*)()> programEnding{nullptr};
// When a waiting write first found the program ending; zero before.
std::atomic<Clock::rep> endingNoticedAt{0};

// How long a write waits for its reader once the program is ending.
constexpr auto kLastWait = std::chrono::seconds(1);
// How often a waiting write looks whether the program is ending.
constexpr int kLookEveryMilliseconds = 100;

// Whether a write that has waited for its reader should wait on.
bool keepWaiting() {
    bool (*ending)() = programEnding.load();
    if (ending == nullptr || !ending()) return true;
    const Clock::rep now = Clock::now().time_since_epoch().count();
    Clock::rep noticed = 0;
    endingNoticedAt.compare_exchange_strong(noticed, now);
    if (noticed == 0) noticed = now;
    return Clock::duration(now - noticed) < kLastWait;
}

}  // namespace

OutputOpening openOutput(const fs::path& path) {
    OutputOpening opening;
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        // A named pipe opened without waiting, with no program reading it.
        opening.problem = errno == ENXIO ? "no program reads from it" : std::strerror(errno);
        return opening;
    }
    struct stat status {};
    opening.regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    // A file system without locks lets the run write unlocked.
    if (opening.regular && ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(descriptor);
        opening.held = true;
        return opening;
    }
    opening.descriptor = descriptor;
    return opening;
}

bool emptyOutput(OutputOpening& opening) {
    if (!opening.regular || ::ftruncate(opening.descriptor, 0) == 0) return true;
    opening.problem = std::strerror(errno);
    ::close(opening.descriptor);
    opening.descriptor = -1;
    return false;
}

void giveUpWaitingWhen(bool (*ending)()) { programEnding.store(ending); }

// The bytes in a buffer of its own, written to the descriptor when it is
// full, flushed or sought in.
class OutputStream::Buffer : public std::streambuf {
public:
    Buffer() { setp(bytes_.data(), bytes_.data() + bytes_.size()); }
    ~Buffer() override { close(); }

    void attach(int descriptor) {
        close();
        descriptor_ = descriptor;
        problem_.clear();
    }

    bool close() {
        if (descriptor_ < 0) return problem_.empty();
        bool written = drain();
        if (::close(descriptor_) != 0 && written) {
            written = false;
            problem_ = std::strerror(errno);
        }
        descriptor_ = -1;
        return written;
    }

    const std::string& problem() const { return problem_; }

protected:
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return drain() ? 0 : -1; }

    // A pipe cannot seek: the position is unknown (-1), as a writer of a
    // header to be filled in later needs to know.
    pos_type seekoff(off_type offset, std::ios::seekdir from, std::ios::openmode) override {
        if (!drain()) return pos_type(off_type(-1));
        const int whence = from == std::ios::beg ? SEEK_SET : from == std::ios::cur ? SEEK_CUR : SEEK_END;
        const off_t at = ::lseek(descriptor_, offset, whence);
        return pos_type(off_type(at < 0 ? -1 : at));
    }

    pos_type seekpos(pos_type position, std::ios::openmode which) override {
        return seekoff(off_type(position), std::ios::beg, which);
    }

private:
    // Writes what the buffer holds; false once anything could not be written.
    bool drain() {
        const char* from = pbase();
        const auto size = static_cast<std::size_t>(pptr() - pbase());
        setp(bytes_.data(), bytes_.data() + bytes_.size());
        if (!problem_.empty()) return false;
        if (descriptor_ < 0) {
            if (size > 0) problem_ = "it is not open";
            return size == 0;
        }
        return writeAll(from, size);
    }

    bool writeAll(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t count = ::write(descriptor_, data, size);
            if (count > 0) {
                data += count;
                size -= static_cast<std::size_t>(count);
            } else if (count < 0 && errno == EINTR) {
                continue;
            } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!waitForReader()) {
                    problem_ = "the program ended while nothing read it";
                    return false;
                }
            } else {
                problem_ = count < 0 ? std::strerror(errno) : "nothing more could be written";
                return false;
            }
        }
        return true;
    }

    // Waits until the descriptor takes more; false when the program is
    // ending and it has taken nothing for too long.
    bool waitForReader() const {
        for (;;) {
            pollfd ready{descriptor_, POLLOUT, 0};
            // Ready, or the reader gone (POLLERR, POLLHUP): the next write says which.
            if (::poll(&ready, 1, kLookEveryMilliseconds) > 0) return true;
            if (!keepWaiting()) return false;
        }
    }

    std::array<char, 1 << 16> bytes_;
    int descriptor_ = -1;
    std::string problem_;
};

OutputStream::OutputStream() : std::ostream(nullptr), buffer_(std::make_unique<Buffer>()) { rdbuf(buffer_.get()); }

OutputStream::~OutputStream() = default;

void OutputStream::attach(int descriptor) {
    buffer_->attach(descriptor);
    clear();
}

bool OutputStream::close() {
    const bool written = buffer_->close();
    if (!written) setstate(std::ios::badbit);
    return written;
}

const std::string& OutputStream::problem() const { return buffer_->problem(); }

}  // namespace bc
