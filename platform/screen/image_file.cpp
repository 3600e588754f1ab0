#include "platform/screen/image_file.h"

#include <array>
#include <vector>

#include "pc/image_format.h"
#include "platform/screen/fail_places.h"

namespace bc {
namespace {

MemoryImageHeader readHeader(ByteSource& file) {
    std::array<std::uint8_t, kMemoryImageHeaderBytes> header{};
    if (file.read(header) < header.size()) throw BasicError(ErrorCode::BadFileMode, screen_place::kImageShortHeader);
    return readMemoryImageHeader(header);
}

// A refusal of the file's contents names the file, as its read errors do.
template <typename Load>
void loadNamingFile(const InputFile& file, Load load) {
    try {
        load();
    } catch (const BasicError& error) {
        if (error.file()) throw;
        throw BasicError(error.code(), error.place(), file.context());
    }
}

}  // namespace

void loadScreenImageFile(DosFiles& files, std::string_view name, BlockStore& store) {
    InputFile file = files.openDataFile(name, screen_place::kImageOpenForStore);
    loadNamingFile(file, [&] { loadScreenImage(file, store); });
}

void loadScreenImageFile(DosFiles& files, std::string_view name, Screen& screen) {
    InputFile file = files.openDataFile(name, screen_place::kImageOpenForScreen);
    loadNamingFile(file, [&] { loadScreenImage(file, screen); });
}

void loadScreenImage(ByteSource& file, BlockStore& store) {
    const MemoryImageHeader header = readHeader(file);
    // Nothing is written past the store: a file too large is refused whole.
    if (header.length > store.byteSize()) throw BasicError(ErrorCode::ImageTooLarge, screen_place::kImageTooLargeForStore);
    if (file.read(store.bytes().first(header.length)) < header.length) {
        throw BasicError(ErrorCode::BadFileMode, screen_place::kImageShortData);
    }
}

void loadScreenImage(ByteSource& file, Screen& screen) {
    const MemoryImageHeader header = readHeader(file);
    if (header.segment != kDisplaySegment) throw BasicError(ErrorCode::NotDisplayMemory, screen_place::kImageNotDisplayMemory);
    // A length of 0 loads nothing, so any offset will do.
    if (header.length == 0) return;
    if (header.offset + std::size_t{header.length} > kDisplayMemoryBytes) {
        throw BasicError(ErrorCode::ImageTooLarge, screen_place::kImageTooLargeForScreen);
    }
    std::vector<std::uint8_t> data(header.length);
    const std::size_t got = file.read(data);
    // What was read before a short read stays in display memory.
    screen.writeDisplayMemory(header.offset, std::span(data).first(got));
    if (got < data.size()) throw BasicError(ErrorCode::BadFileMode, screen_place::kImageShortData);
}

}  // namespace bc
