/*
 * Resolves paths by following links one at a time; sameFile() and removeFailedFile() both rest on
 * writtenTarget(). File system failures arrive as error codes and lead to a fallback path or to no
 * action.
 */
#include "hosts/formats/file_targets.h"

#include <sys/stat.h>

namespace bc {
namespace {

namespace fs = std::filesystem;

// As many links as the system follows when it opens a path.
constexpr int kMostLinks = 40;

}  // namespace

fs::path writtenTarget(const fs::path& path) {
    fs::path target = path;
    std::error_code error;
    for (int links = 0; fs::is_symlink(fs::symlink_status(target, error)); ++links) {
        if (links == kMostLinks) return path;
        const fs::path next = fs::read_symlink(target, error);
        if (error) return path;
        // A relative link counts from the folder that holds it: /a/b pointing to c leads to /a/c.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    // The folders on the way may be links too.
    const fs::path resolved = fs::weakly_canonical(target, error);
    return error ? target : resolved;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    struct stat first {};
    struct stat second {};
    // stat follows links, and device with inode identifies a file under any name. If either path
    // cannot be examined, the resolved paths are compared instead.
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    std::error_code error;
    const fs::path absoluteA = fs::absolute(a, error);
    const fs::path absoluteB = fs::absolute(b, error);
    return writtenTarget(absoluteA) == writtenTarget(absoluteB);
}

void removeFailedFile(const fs::path& path) {
    const fs::path target = writtenTarget(path);
    std::error_code error;
    if (fs::is_regular_file(fs::symlink_status(target, error))) fs::remove(target, error);
}

}  // namespace bc
