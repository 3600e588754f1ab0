// Where a file the program writes really is.  One rule for every such file:
// a symbolic link is written through to its target, so a link the player
// made stays a link; what is written aside and renamed into place is renamed
// onto that target; and a file left half written by a failure is removed
// only when it is a regular file, never a device or a pipe.
#pragma once

#include <filesystem>

namespace bc {

// The path the file is written at: `path` with every symbolic link followed,
// a link whose target does not exist yet included (it is written there).
// A chain of links that does not end (a loop) is left as it is: writing
// there fails with the system's reason.
std::filesystem::path writtenTarget(const std::filesystem::path& path);

// Whether writing `a` and `b` would write one file: the same file by another
// name (a symbolic or a hard link), or one that does not exist yet.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Removes what a failed write left at `path`: its target when that is a
// regular file; a device, a pipe or a folder stays.
void removeFailedFile(const std::filesystem::path& path);

}  // namespace bc
