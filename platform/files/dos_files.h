// DOS-style file access: the one place that resolves every name the game
// opens.  Letter case is ignored per path component, "\" and "/" both
// separate, "C:" names drive C.  Host errors map to the game's messages.
//
// A typed path resolves like this:
//   C:\...      drive C: the --drive-c folder; without one, drive C holds only
//               the folder TRIVIA, which is the data directory (so
//               "c:\trivia\Bible.tqz" opens the shipped question file).
//   D:\... etc. other drives do not exist: "Path not found".
//   \... or /.. the root of the host's file system (a Linux path as typed).
//   anything    else relative to the start folder.
// "." and ".." after a drive letter stay inside that drive; without a drive
// they are the host's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/errors.h"
#include "platform/files/byte_source.h"

namespace bc {

struct FileLocations {
    std::filesystem::path dataDir;                  // the game's fixed-name files
    std::optional<std::filesystem::path> driveC;    // drive C:; default: C:\TRIVIA is dataDir
    std::filesystem::path startDir;                 // relative typed paths start here; empty: none
};

// The longest full DOS path (drive, directories and name) a typed path may
// give.  A relative typed path counts as "C:\" followed by it.
inline constexpr std::size_t kMaxFullPathLength = 129;

// A file open for sequential byte reading, read in chunks; closed when
// destroyed.
class InputFile : public ByteSource {
public:
    InputFile(InputFile&&) noexcept;
    InputFile& operator=(InputFile&&) noexcept;
    ~InputFile() override;
    // The next byte 0..255, or -1 at the physical end of the file.  A failing
    // read, or one that would wait, fails with "Path/File access error"
    // ("Permission denied" for a lock conflict).
    int readByte() override;
    int peekByte() override;
    std::size_t read(std::span<std::uint8_t> out) override;
    // Where a failing read is reported; at first the place of the open.
    void setFailPlace(FailPlace place) { place_ = place; }
    // The file's name as it was asked for, and its folder.
    const FileContext& context() const { return context_; }

private:
    friend class DosFiles;
    InputFile(int descriptor, FailPlace place, FileContext context);
    // Refills the buffer once it is used up; false at the end of the file.
    bool fill();
    void close();

    int descriptor_ = -1;
    FailPlace place_;
    FileContext context_;
    std::vector<std::uint8_t> buffer_;
    std::size_t position_ = 0;  // next byte of buffer_ to hand out
    std::size_t filled_ = 0;    // bytes of buffer_ holding file data
    bool atEnd_ = false;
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
    std::filesystem::path resolveTypedPath(std::string_view dosPath, FailPlace place) const;
    // The folder a typed path starts from; empty for a drive that does not exist.
    std::filesystem::path startFolder(std::string_view dosPath) const;

    FileLocations locations_;
};

// The file-name rules of a typed path: false when it holds a refused
// character or gives a full path longer than kMaxFullPathLength.
bool isValidTypedPath(std::string_view dosPath);

// True when the last part of a typed path is empty (nothing, a drive alone,
// or a path ending in a separator): no file is named, so none is found.
bool namesNoFile(std::string_view dosPath);

}  // namespace bc
