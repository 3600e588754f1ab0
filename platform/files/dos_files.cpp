#include "platform/files/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "pc/code_page_437.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

// Large enough that a question file or a picture is read in one or a few
// system calls, small enough to be harmless for the few files open at once.
constexpr std::size_t kReadChunk = 64 * 1024;

constexpr std::string_view kRefusedCharacters = "\"+,:;<=>[]|*?";

// Drive C holds only this folder when no host folder stands for the drive.
constexpr std::string_view kDataFolderOnDriveC = "TRIVIA";

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
}

bool hasDriveLetter(std::string_view path) { return path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == ':'; }

// The path split into its drive, whether it starts at a root, and its
// components (empty ones, as doubled separators give, dropped).
struct DosPath {
    std::optional<char> drive;  // upper case
    bool rooted = false;
    std::vector<std::string> components;
};

DosPath splitPath(std::string_view path) {
    DosPath split;
    if (hasDriveLetter(path)) {
        split.drive = asciiUpper(path[0]);
        path.remove_prefix(2);
    }
    split.rooted = !path.empty() && isSeparator(path.front());
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        if (end > start) split.components.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return split;
}

// Inside a drive, "." stays and ".." climbs, but never above the drive's root.
std::vector<std::string> normalizeOnDrive(const std::vector<std::string>& components) {
    std::vector<std::string> normal;
    for (const std::string& component : components) {
        if (component == ".") continue;
        if (component == "..") {
            if (!normal.empty()) normal.pop_back();
            continue;
        }
        normal.push_back(component);
    }
    return normal;
}

// A name typed with letters above 127 holds code page 437 bytes; the host
// spells the same name in UTF-8.
std::optional<std::string> hostSpelling(std::string_view name) {
    if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }))
        return std::nullopt;
    std::string spelt;
    for (const char c : name) appendUtf8(spelt, cp437ToUnicode(static_cast<std::uint8_t>(c)));
    return spelt;
}

bool entryExists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// The entry of a folder that a DOS name stands for: the exact spelling (as
// typed, then in UTF-8) when it exists, else the first entry (in byte order,
// so the choice is stable) that differs only in letter case, else the name
// as given (it will not be found).
fs::path findEntry(const fs::path& folder, const std::string& name) {
    fs::path exact = folder / name;
    if (name == "." || name == ".." || entryExists(exact)) return exact;
    const std::optional<std::string> spelt = hostSpelling(name);
    if (spelt && entryExists(folder / *spelt)) return folder / *spelt;
    std::error_code error;
    std::optional<std::string> best;
    for (fs::directory_iterator entries(folder, error), end; !error && entries != end; entries.increment(error)) {
        std::string entryName = entries->path().filename().string();
        const bool matches = sameNameIgnoringCase(entryName, name) || (spelt && sameNameIgnoringCase(entryName, *spelt));
        if (matches && (!best || entryName < *best)) best = std::move(entryName);
    }
    return best ? folder / *best : exact;
}

fs::path findPath(fs::path folder, const std::vector<std::string>& components) {
    for (const std::string& component : components) folder = findEntry(folder, component);
    return folder;
}

bool isFolder(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

ErrorCode openErrorCode(int error, const fs::path& path) {
    switch (error) {
        case ENOENT:
        case ENAMETOOLONG:
            // Missing (a name too long for the host cannot exist): the file
            // itself, or a folder on the way to it.
            return isFolder(path.parent_path()) ? ErrorCode::FileNotFound : ErrorCode::PathNotFound;
        case ENOTDIR: return ErrorCode::PathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR: return ErrorCode::PathFileAccessError;
        case EBUSY:
        case ETXTBSY:
        case EAGAIN: return ErrorCode::PermissionDenied;
        default: return ErrorCode::FileNotFound;
    }
}

// Where a file was looked for, and the system's reason unless the game's own
// message says it all.
FileContext contextOf(const fs::path& path, int error) {
    return {path.filename().string(), path.parent_path().string(), error == ENOENT ? "" : std::strerror(error)};
}

[[noreturn]] void failOpen(int error, const fs::path& path, FailPlace place) {
    throw BasicError(openErrorCode(error, path), place, contextOf(path, error));
}

// A read that would block (a file of the kernel's that waits for news) is
// no file the game can read; it must never hold the game.
[[noreturn]] void failRead(int error, FailPlace place, const FileContext& file) {
    FileContext context = file;
    context.reason = std::strerror(error);
    throw BasicError(error == EBUSY ? ErrorCode::PermissionDenied : ErrorCode::PathFileAccessError,
                     place, std::move(context));
}

// A folder, a device or a pipe is no file the game can read.
[[noreturn]] void failNotAFile(const struct stat& info, const fs::path& path, FailPlace place) {
    throw BasicError(ErrorCode::PathFileAccessError, place, contextOf(path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL));
}

int openForReading(const fs::path& path, FailPlace place) {
    // Looked at first: where an open cannot be made non-blocking (node's
    // file system), opening a named pipe would wait for its writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) failNotAFile(info, path, place);
    // Non-blocking, so that neither a named pipe put in its place since can
    // hold the open nor a read of a file that waits.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) failOpen(errno, path, place);
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        failNotAFile(info, path, place);
    }
    return descriptor;
}

// The same failure, told about the file by the name it was asked for.
BasicError namedFailure(const BasicError& error, std::string_view name, const fs::path& folder) {
    FileContext context = error.file().value_or(FileContext{{}, folder.string(), {}});
    context.name = std::string(name);
    return BasicError(error.code(), error.place(), std::move(context));
}

}  // namespace

bool isValidTypedPath(std::string_view dosPath) {
    const bool drive = hasDriveLetter(dosPath);
    for (std::size_t i = 0; i < dosPath.size(); ++i) {
        const auto c = static_cast<unsigned char>(dosPath[i]);
        if (c == ':' && i == 1 && drive) continue;
        if (c < 32 || kRefusedCharacters.find(static_cast<char>(c)) != std::string_view::npos) return false;
    }
    const std::string_view rest = drive ? dosPath.substr(2) : dosPath;
    // The full path: the drive (C by default), the root, then the rest; a
    // path without a root starts in the drive's current folder, its root.
    const std::size_t fullLength = 2 + (!rest.empty() && isSeparator(rest.front()) ? 0 : 1) + rest.size();
    return fullLength <= kMaxFullPathLength;
}

bool namesNoFile(std::string_view dosPath) {
    const std::string_view rest = hasDriveLetter(dosPath) ? dosPath.substr(2) : dosPath;
    return rest.empty() || isSeparator(rest.back());
}

InputFile::InputFile(int descriptor, FailPlace place, FileContext context)
    : descriptor_(descriptor), place_(place), context_(std::move(context)), buffer_(kReadChunk) {}

InputFile::InputFile(InputFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      place_(other.place_),
      context_(std::move(other.context_)),
      buffer_(std::move(other.buffer_)),
      position_(std::exchange(other.position_, 0)),
      filled_(std::exchange(other.filled_, 0)),
      atEnd_(std::exchange(other.atEnd_, true)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        place_ = other.place_;
        context_ = std::move(other.context_);
        buffer_ = std::move(other.buffer_);
        position_ = std::exchange(other.position_, 0);
        filled_ = std::exchange(other.filled_, 0);
        atEnd_ = std::exchange(other.atEnd_, true);
    }
    return *this;
}

InputFile::~InputFile() { close(); }

void InputFile::close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

bool InputFile::fill() {
    if (position_ < filled_) return true;
    if (atEnd_ || descriptor_ < 0) return false;
    ssize_t count;
    do {
        count = ::read(descriptor_, buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) failRead(errno, place_, context_);
    position_ = 0;
    filled_ = static_cast<std::size_t>(count);
    atEnd_ = count == 0;
    return !atEnd_;
}

int InputFile::peekByte() { return fill() ? buffer_[position_] : -1; }

int InputFile::readByte() { return fill() ? buffer_[position_++] : -1; }

std::size_t InputFile::read(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size() && fill()) {
        const std::size_t count = std::min(out.size() - done, filled_ - position_);
        std::memcpy(out.data() + done, buffer_.data() + position_, count);
        position_ += count;
        done += count;
    }
    return done;
}

DosFiles::DosFiles(FileLocations locations) : locations_(std::move(locations)) {}

InputFile DosFiles::openTypedPath(std::string_view dosPath, FailPlace place) const {
    try {
        const fs::path hostPath = resolveTypedPath(dosPath, place);
        return InputFile(openForReading(hostPath, place), place, {std::string(dosPath), hostPath.parent_path(), {}});
    } catch (const BasicError& error) {
        throw namedFailure(error, dosPath, startFolder(dosPath));
    }
}

fs::path DosFiles::resolveTypedPath(std::string_view dosPath, FailPlace place) const {
    if (!isValidTypedPath(dosPath)) fail(ErrorCode::BadFileName, place);
    if (namesNoFile(dosPath)) fail(ErrorCode::FileNotFound, place);
    const DosPath split = splitPath(dosPath);
    if (!split.drive) {
        // Without a start folder (it was deleted) no relative path leads anywhere.
        if (!split.rooted && locations_.startDir.empty()) fail(ErrorCode::PathNotFound, place);
        return findPath(split.rooted ? fs::path("/") : locations_.startDir, split.components);
    }
    if (*split.drive != 'C') fail(ErrorCode::PathNotFound, place);
    const std::vector<std::string> onDrive = normalizeOnDrive(split.components);
    if (locations_.driveC) return findPath(*locations_.driveC, onDrive);
    if (onDrive.size() >= 2 && sameNameIgnoringCase(onDrive.front(), kDataFolderOnDriveC)) {
        return findPath(locations_.dataDir, {onDrive.begin() + 1, onDrive.end()});
    }
    if (onDrive.size() == 1) {
        // A file in the root of drive C, which holds nothing but the folder.
        fail(sameNameIgnoringCase(onDrive.front(), kDataFolderOnDriveC) ? ErrorCode::PathFileAccessError
                                                                         : ErrorCode::FileNotFound,
             place);
    }
    // Another folder of drive C, or the root itself.
    fail(onDrive.empty() ? ErrorCode::PathFileAccessError : ErrorCode::PathNotFound, place);
}

fs::path DosFiles::startFolder(std::string_view dosPath) const {
    if (hasDriveLetter(dosPath)) {
        if (std::toupper(static_cast<unsigned char>(dosPath.front())) != 'C') return {};
        return locations_.driveC.value_or(locations_.dataDir);
    }
    return !dosPath.empty() && isSeparator(dosPath.front()) ? fs::path("/") : locations_.startDir;
}

InputFile DosFiles::openDataFile(std::string_view name, FailPlace place) const {
    try {
        return InputFile(openForReading(findPath(locations_.dataDir, splitPath(name).components), place), place,
                         {std::string(name), locations_.dataDir, {}});
    } catch (const BasicError& error) {
        throw namedFailure(error, name, locations_.dataDir);
    }
}

}  // namespace bc
