// DOS-style file access: the one place that resolves every name the game
// opens.  Letter case is ignored per path component, "\" and "/" both
// separate, "C:" names drive C.  Host errors map to the game's messages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/errors.h"

namespace bc {

struct FileLocations {
    std::filesystem::path dataDir;                  // the game's fixed-name files
    std::optional<std::filesystem::path> driveC;    // drive C:; default: C:\TRIVIA is dataDir
    std::filesystem::path startDir;                 // relative typed paths start here
};

// A file open for sequential byte reading; closed when destroyed.
class InputFile {
public:
    InputFile(InputFile&&) noexcept;
    InputFile& operator=(InputFile&&) noexcept;
    ~InputFile();
    // The next byte 0..255, or -1 at the physical end of the file.  A failing
    // read fails with "Path/File access error".
    int readByte();
    // Reads up to out.size() bytes; returns how many were read (fewer only at
    // the end of the file).
    std::size_t read(std::span<std::uint8_t> out);

private:
    friend class DosFiles;
    InputFile(std::FILE* file, FailPlace place);
    std::FILE* file_ = nullptr;
    FailPlace place_;
    // buffering is the implementation's
};

class DosFiles {
public:
    explicit DosFiles(FileLocations locations);

    // Opens a path as the player typed it (the question file).  Applies the
    // file-name rules ("Bad file name") to the typed DOS form.
    InputFile openTypedPath(std::string_view dosPath, FailPlace place) const;

    // Opens one of the game's fixed-name files in the data directory.
    InputFile openDataFile(std::string_view name, FailPlace place) const;

    const FileLocations& locations() const { return locations_; }

private:
    FileLocations locations_;
};

}  // namespace bc
