// Memory-image files that do not hold what the game expects: truncated and
// oversized files at each store size, headers that claim the most a header
// can, text screens that reach the end of display memory, and blocks whose
// header gives an odd or empty size.  Each one loads, or is refused with its
// error, and nothing lands outside its destination.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/files/dos_files.h"
#include "platform/screen/image_file.h"
#include "screen_fixture.h"
#include "tests/support/temp_folder.h"

namespace bc::test {
namespace {

constexpr int kLoaded = 0;
constexpr int kTooLarge = static_cast<int>(ErrorCode::ImageTooLarge);
constexpr int kBadFileMode = static_cast<int>(ErrorCode::BadFileMode);
constexpr int kIllegal = static_cast<int>(ErrorCode::IllegalFunctionCall);

// The data byte at position i of every file here: never 0, so that a byte
// that was loaded can be told from one that was not.
std::uint8_t dataByte(std::size_t i) { return static_cast<std::uint8_t>(1 + i % 251); }

// A file whose header claims `length` data bytes but which holds `present`
// of them (fewer for a truncated file, more for trailing bytes).
std::string imageFileBytes(std::uint16_t segment, std::uint16_t offset, std::uint16_t length, std::size_t present) {
    std::string file = {'\xFD',
                        static_cast<char>(segment & 0xFF), static_cast<char>(segment >> 8),
                        static_cast<char>(offset & 0xFF), static_cast<char>(offset >> 8),
                        static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
    for (std::size_t i = 0; i < present; ++i) file.push_back(static_cast<char>(dataByte(i)));
    return file;
}

class BadImageFiles : public ScreenFixture {
protected:
    void write(const std::string& bytes) const { folder.write("bad.img", bytes); }
    int loadInto(BlockStore& store) {
        return failureCode([&] { loadScreenImageFile(files, "bad.img", store); });
    }
    int loadToScreen() {
        return failureCode([&] { loadScreenImageFile(files, "bad.img", screen); });
    }
    std::vector<std::uint8_t> displayMemory() const {
        std::vector<std::uint8_t> bytes(kDisplayMemoryBytes);
        for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = screen.displayByte(at);
        return bytes;
    }

    TempFolder folder;
    DosFiles files{FileLocations{folder.root(), {}, folder.root()}};
};

// --- Into the game's block stores ---------------------------------------------

struct StoreCase {
    std::string what;
    std::size_t storeBytes;
    std::uint16_t length;   // what the header claims
    std::size_t present;    // data bytes the file holds
    int expected;
    std::size_t loaded;     // data bytes that reach the store
};

std::ostream& operator<<(std::ostream& out, const StoreCase& c) { return out << c.what << " into " << c.storeBytes; }

std::vector<StoreCase> storeCases() {
    std::vector<StoreCase> cases;
    // The board, a die face or figure, a marker.
    for (const std::size_t bytes : {std::size_t{16008}, std::size_t{200}, std::size_t{100}}) {
        const auto full = static_cast<std::uint16_t>(bytes);
        cases.push_back({"claims 65535, holds a store's worth", bytes, 65535, bytes, kTooLarge, 0});
        cases.push_back({"claims 65535, holds all of it", bytes, 65535, 65535, kTooLarge, 0});
        cases.push_back({"claims one byte more, holds the store's worth", bytes, static_cast<std::uint16_t>(full + 1),
                         bytes, kTooLarge, 0});
        cases.push_back({"fills the store, one byte short", bytes, full, bytes - 1, kBadFileMode, bytes - 1});
        cases.push_back({"fills the store, holds no data", bytes, full, 0, kBadFileMode, 0});
        cases.push_back({"fills the store, with trailing bytes", bytes, full, bytes + 300, kLoaded, bytes});
        cases.push_back({"one byte, holds it", bytes, 1, 1, kLoaded, 1});
        cases.push_back({"zero bytes, with trailing bytes", bytes, 0, 50, kLoaded, 0});
    }
    return cases;
}

class StoreLoad : public BadImageFiles, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreLoad, LoadsOrRefusesWithoutWritingPastTheStore) {
    const StoreCase& c = GetParam();
    write(imageFileBytes(0, 0, c.length, c.present));
    BlockStore store(c.storeBytes / 2);
    EXPECT_EQ(loadInto(store), c.expected);
    const auto bytes = store.bytes();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        ASSERT_EQ(bytes[at], at < c.loaded ? dataByte(at) : 0) << "store byte " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(GameStores, StoreLoad, ::testing::ValuesIn(storeCases()));

// A header cut short is a bad file mode for both destinations, and nothing is loaded.
class ShortHeader : public BadImageFiles, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ShortHeader, IsABadFileModeAndLoadsNothing) {
    write(imageFileBytes(kDisplaySegment, 0, 4, 4).substr(0, GetParam()));
    BlockStore store(50);
    EXPECT_EQ(loadInto(store), kBadFileMode);
    EXPECT_TRUE(std::all_of(store.bytes().begin(), store.bytes().end(), [](std::uint8_t b) { return b == 0; }));
    const auto before = displayMemory();
    EXPECT_EQ(loadToScreen(), kBadFileMode);
    EXPECT_EQ(displayMemory(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryLength, ShortHeader, ::testing::Range(std::size_t{0}, std::size_t{7}));

// --- Into display memory, near its end ----------------------------------------

struct ScreenCase {
    std::uint16_t offset;
    std::uint16_t length;
    std::size_t present;
    int expected;
    std::size_t loaded;  // data bytes that land at the offset
};

std::ostream& operator<<(std::ostream& out, const ScreenCase& c) {
    return out << "offset " << c.offset << " length " << c.length << " holding " << c.present;
}

class ScreenLoad : public BadImageFiles, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenLoad, LandsWithinDisplayMemoryOrIsRefused) {
    const ScreenCase& c = GetParam();
    write(imageFileBytes(kDisplaySegment, c.offset, c.length, c.present));
    std::vector<std::uint8_t> expected = displayMemory();
    for (std::size_t i = 0; i < c.loaded; ++i) expected[c.offset + i] = dataByte(i);
    EXPECT_EQ(loadToScreen(), c.expected);
    EXPECT_EQ(displayMemory(), expected);
}

// Display memory holds 16384 bytes, offsets 0..16383.
INSTANTIATE_TEST_SUITE_P(NearTheEnd, ScreenLoad, ::testing::Values(
    ScreenCase{16383, 1, 1, kLoaded, 1},
    ScreenCase{16383, 2, 2, kTooLarge, 0},
    ScreenCase{16383, 1, 0, kBadFileMode, 0},
    ScreenCase{16384, 0, 0, kLoaded, 0},
    ScreenCase{16384, 1, 1, kTooLarge, 0},
    ScreenCase{16380, 4, 3, kBadFileMode, 3},
    ScreenCase{0, 16384, 16384, kLoaded, 16384},
    ScreenCase{1, 16384, 16384, kTooLarge, 0},
    ScreenCase{0, 65535, 65535, kTooLarge, 0},
    ScreenCase{65535, 1, 1, kTooLarge, 0},
    ScreenCase{65535, 65535, 65535, kTooLarge, 0},  // offset + length wraps round in 16 bits
    // A length of 0 loads nothing, wherever the offset points.
    ScreenCase{65535, 0, 0, kLoaded, 0},
    ScreenCase{20000, 0, 10, kLoaded, 0}));

// --- Blocks with odd or empty sizes, loaded and drawn ---------------------------

struct BlockCase {
    std::uint16_t widthBits;
    std::uint16_t height;
    int x;
    int y;
    int expected;  // of the draw
};

std::ostream& operator<<(std::ostream& out, const BlockCase& c) {
    return out << "widthBits " << c.widthBits << " height " << c.height << " at " << c.x << "," << c.y;
}

class BlockDraw : public BadImageFiles, public ::testing::WithParamInterface<BlockCase> {};

// The block is loaded into a figure's store of 200 bytes and drawn on a
// screen of value 1: its whole pixels (widthBits / 2 of each row, rows
// ceil(widthBits / 8) bytes apart) are drawn and nothing else, or nothing is.
TEST_P(BlockDraw, DrawsItsWholePixelsOrNothing) {
    const BlockCase& c = GetParam();
    std::string file = imageFileBytes(0, 0, 200, 200);
    file[7] = static_cast<char>(c.widthBits & 0xFF);
    file[8] = static_cast<char>(c.widthBits >> 8);
    file[9] = static_cast<char>(c.height & 0xFF);
    file[10] = static_cast<char>(c.height >> 8);
    write(file);
    BlockStore store(100);
    ASSERT_EQ(loadInto(store), kLoaded);
    screen.enterGraphicsScreen();
    screen.putImage(0, 0, makeBlock(320, 200, [](int, int) { return 1; }), PutAction::Copy);
    EXPECT_EQ(failureCode([&] { screen.putImage(c.x, c.y, store, PutAction::Copy); }), c.expected);
    const int w = c.expected == kLoaded ? c.widthBits / 2 : 0;
    const int h = c.expected == kLoaded ? c.height : 0;
    for (int y = 0; y < kGraphicsHeight; ++y) {
        for (int x = 0; x < kGraphicsWidth; ++x) {
            const bool inside = x >= c.x && x < c.x + w && y >= c.y && y < c.y + h;
            ASSERT_EQ(screen.pixel(x, y), inside ? blockPixel(store, x - c.x, y - c.y) : 1) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockDraw, ::testing::Values(
    BlockCase{0, 10, 0, 0, kIllegal},
    BlockCase{1, 10, 0, 0, kIllegal},          // no whole pixel
    BlockCase{8, 0, 0, 0, kIllegal},
    BlockCase{0, 0, 0, 0, kIllegal},
    BlockCase{3, 5, 7, 9, kLoaded},            // one pixel a row
    BlockCase{7, 3, 5, 2, kLoaded},
    BlockCase{9, 3, 5, 2, kLoaded},            // four pixels, rows two bytes apart
    BlockCase{15, 4, 1, 1, kLoaded},
    BlockCase{17, 4, 302, 190, kLoaded},       // eight pixels, rows three bytes apart
    BlockCase{13, 3, 314, 0, kLoaded},         // six pixels up to the right edge
    BlockCase{13, 3, 315, 0, kIllegal},        // one past it
    BlockCase{641, 1, 0, 0, kLoaded},          // a full row, 81 bytes
    BlockCase{643, 1, 0, 0, kIllegal},         // 321 pixels
    BlockCase{65535, 1, 0, 0, kIllegal},
    BlockCase{2, 65535, 0, 0, kIllegal},
    BlockCase{65535, 65535, 0, 0, kIllegal},
    BlockCase{8, 196, 0, 0, kLoaded},          // 200 bytes: the whole store
    BlockCase{8, 197, 0, 0, kIllegal},         // fits on the screen, not in the store
    BlockCase{639, 3, 0, 0, kIllegal}));       // 319 pixels in three rows of 80 bytes: more than the store

}  // namespace
}  // namespace bc::test
