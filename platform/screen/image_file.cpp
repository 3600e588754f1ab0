#include "platform/screen/image_file.h"

#include <array>
#include <vector>

#include "pc/image_format.h"
#include "platform/screen/fail_places.h"

namespace bc {
namespace {

MemoryImageHeader readHeader(InputFile& file) {
    std::array<std::uint8_t, kMemoryImageHeaderBytes> header{};
    if (file.read(header) < header.size()) {
        throw BasicError(ErrorCode::BadFileMode, screen_place::kImageShortHeader, file.context());
    }
    return readMemoryImageHeader(header);
}

}  // namespace

void loadScreenImageFile(DosFiles& files, std::string_view name, BlockStore& store) {
    InputFile file = files.openDataFile(name, screen_place::kImageOpenForStore);
    const MemoryImageHeader header = readHeader(file);
    // Nothing is written past the store: a file too large is refused whole.
    if (header.length > store.byteSize()) {
        throw BasicError(ErrorCode::ImageTooLarge, screen_place::kImageTooLargeForStore, file.context());
    }
    if (file.read(store.bytes().first(header.length)) < header.length) {
        throw BasicError(ErrorCode::BadFileMode, screen_place::kImageShortData, file.context());
    }
}

void loadScreenImageFile(DosFiles& files, std::string_view name, Screen& screen) {
    InputFile file = files.openDataFile(name, screen_place::kImageOpenForScreen);
    const MemoryImageHeader header = readHeader(file);
    if (header.segment != kDisplaySegment) {
        throw BasicError(ErrorCode::NotDisplayMemory, screen_place::kImageNotDisplayMemory, file.context());
    }
    // A length of 0 loads nothing, so any offset will do.
    if (header.length == 0) return;
    if (header.offset + std::size_t{header.length} > kDisplayMemoryBytes) {
        throw BasicError(ErrorCode::ImageTooLarge, screen_place::kImageTooLargeForScreen, file.context());
    }
    std::vector<std::uint8_t> data(header.length);
    const std::size_t got = file.read(data);
    // What was read before a short read stays in display memory.
    screen.writeDisplayMemory(header.offset, std::span(data).first(got));
    if (got < data.size()) throw BasicError(ErrorCode::BadFileMode, screen_place::kImageShortData, file.context());
}

}  // namespace bc
