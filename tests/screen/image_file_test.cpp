// Loading memory-image files into block stores and into display memory.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "game/board_circuit.h"
#include "platform/files/dos_files.h"
#include "platform/screen/image_file.h"
#include "screen_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/image_bytes.h"

namespace bc::test {
namespace {

namespace fs = std::filesystem;

// The header is built for the whole of data, so a test that needs a file shorter or longer than
// its header claims changes the returned bytes afterwards, with pop_back, resize or insert.
std::vector<std::uint8_t> imageFile(std::uint16_t segment, std::uint16_t offset,
                                    const std::vector<std::uint8_t>& data, std::uint8_t kind = 0xFD) {
    return test::memoryImageFile(segment, offset, data, kind);
}

// Values run up from start and wrap at 256: with start 1, index 254 holds 255 and index 255 holds
// 0. Long runs therefore contain zeros, so a zero byte is a sign of "not loaded" only in runs of
// up to 255 bytes.
std::vector<std::uint8_t> counting(std::size_t count, int start = 1) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(start + i);
    return bytes;
}

class ImageFiles : public ScreenFixture {
protected:
    // Members are initialised in the order they are declared, so temp_ must stay ahead of folder_,
    // and folder_ ahead of files_, which copies its value into the locations.
    ImageFiles() : folder_(temp_.root()), files_(FileLocations{folder_, {}, folder_}) {}

    // Binary mode keeps a data byte of 10 from being written as two bytes on Windows. The stream
    // closes on return, so the file is complete before a load opens it.
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(folder_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Gives 0 for a load that succeeds, else the BasicError code; an exception of another type
    // passes through and fails the test.
    int loadInto(const std::string& name, BlockStore& store) {
        return failureCode([&] { loadScreenImageFile(files_, name, store); });
    }
    int loadToScreen(const std::string& name) {
        return failureCode([&] { loadScreenImageFile(files_, name, screen); });
    }
    // A copy, so that a state taken before a load can be compared after it, while bytes() itself
    // gives access to the live store.
    static std::vector<std::uint8_t> contents(const BlockStore& store) {
        return {store.bytes().begin(), store.bytes().end()};
    }

    TempFolder temp_;  // its own folder: a process number is not unique under every runtime
    fs::path folder_;
    DosFiles files_;
};

// The store has 100 words, 200 bytes: the first 150 take the data and the last 50 keep the zeros
// of a new store. The header's segment and offset are arbitrary here because a load into a store
// does not use them.
TEST_F(ImageFiles, LoadsTheDataIntoTheStoreFromWordOne) {
    write("dice1.img", imageFile(0x1234, 0x5678, counting(150)));
    BlockStore store(100);
    EXPECT_EQ(loadInto("dice1.img", store), 0);
    const auto bytes = contents(store);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 150), counting(150));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 150, bytes.end()), std::vector<std::uint8_t>(50, 0));
}

// The four nines follow the 40 bytes that the header claims. The store has room for 100 bytes, so
// if they were read they would show at bytes 40 to 43 and differ from the plain load.
TEST_F(ImageFiles, ExtraBytesAndTheKindByteDoNotMatter) {
    auto withExtra = imageFile(0xB800, 0, counting(40));
    withExtra.insert(withExtra.end(), {9, 9, 9, 9});
    write("extra.img", withExtra);
    write("kind.img", imageFile(0xB800, 0, counting(40), 0x00));
    BlockStore plain(50), extra(50), otherKind(50);
    write("plain.img", imageFile(0xB800, 0, counting(40)));
    EXPECT_EQ(loadInto("plain.img", plain), 0);
    EXPECT_EQ(loadInto("extra.img", extra), 0);
    EXPECT_EQ(loadInto("kind.img", otherKind), 0);
    EXPECT_EQ(contents(extra), contents(plain));
    EXPECT_EQ(contents(otherKind), contents(plain));
}

// The header claims 30 bytes and 29 are present: those 29 stay in the store although the load
// fails, and byte 29, which would have been 30, is still 0. The file header.img has six bytes, one
// fewer than a header needs.
TEST_F(ImageFiles, ShortFilesAreABadFileModeAndKeepWhatWasRead) {
    auto oneShort = imageFile(0, 0, counting(30));
    oneShort.pop_back();
    write("short.img", oneShort);
    write("empty.img", {});
    write("header.img", {0xFD, 0, 0, 0, 0, 0});
    BlockStore store(50);
    EXPECT_EQ(loadInto("short.img", store), static_cast<int>(ErrorCode::BadFileMode));
    EXPECT_EQ(std::vector<std::uint8_t>(store.bytes().begin(), store.bytes().begin() + 29), counting(29));
    EXPECT_EQ(store.bytes()[29], 0);
    EXPECT_EQ(loadInto("empty.img", store), static_cast<int>(ErrorCode::BadFileMode));
    EXPECT_EQ(loadInto("header.img", store), static_cast<int>(ErrorCode::BadFileMode));
}

// The marks lie where the first data byte would land: byte 0 of the store, and the top left cell
// for offset 0. They also show that neither destination is cleared before a load.
TEST_F(ImageFiles, LengthZeroLoadsNothing) {
    write("nothing.img", imageFile(0xB800, 0, {}));
    BlockStore store(50);
    store.bytes()[0] = 0x77;
    EXPECT_EQ(loadInto("nothing.img", store), 0);
    EXPECT_EQ(store.bytes()[0], 0x77);
    screen.printText("kept", false);
    EXPECT_EQ(loadToScreen("nothing.img"), 0);
    EXPECT_EQ(rowText(1).substr(0, 4), "kept");
}

TEST_F(ImageFiles, MissingFileIsFileNotFound) {
    BlockStore store(50);
    EXPECT_EQ(loadInto("dice3.img", store), static_cast<int>(ErrorCode::FileNotFound));
    EXPECT_EQ(loadToScreen("quiz1.mmf"), static_cast<int>(ErrorCode::FileNotFound));
}

// The parameter is the store's size in bytes. It must be even, since the store is made from bytes
// / 2 words.
class StoreCapacity : public ImageFiles, public ::testing::WithParamInterface<std::size_t> {};

// The fill of 0xEE makes stray writes visible, zeros included. A file one byte too large must be
// refused before its first byte is stored, not after the store is full; the same store then takes
// a file of exactly its size, 200 bytes into 100 words for example.
TEST_P(StoreCapacity, FileLargerThanTheStoreIsRefusedWithoutWriting) {
    const std::size_t bytes = GetParam();
    BlockStore store(bytes / 2);
    for (auto& byte : store.bytes()) byte = 0xEE;
    const auto before = contents(store);
    write("large.img", imageFile(0, 0, counting(bytes + 1)));
    EXPECT_EQ(loadInto("large.img", store), static_cast<int>(ErrorCode::ImageTooLarge));
    EXPECT_EQ(contents(store), before);
    write("exact.img", imageFile(0, 0, counting(bytes)));
    EXPECT_EQ(loadInto("exact.img", store), 0);
    EXPECT_EQ(contents(store), counting(bytes));
}

// The game's stores: the board, a die face or figure, a marker.
INSTANTIATE_TEST_SUITE_P(GameStores, StoreCapacity, ::testing::Values(16008, 200, 100));

// A default-constructed store has no room, so even four bytes are too many, and the load ends in
// an error instead of a write.
TEST_F(ImageFiles, UnallocatedStoreTakesNothing) {
    write("some.img", imageFile(0, 0, counting(4)));
    BlockStore unallocated;
    EXPECT_EQ(loadInto("some.img", unallocated), static_cast<int>(ErrorCode::ImageTooLarge));
}

// The file holds 25 x 80 cells of two bytes, 4000 in all. Only cells are replaced: the cursor
// position and the current colours, set before the load, have to survive it.
TEST_F(ImageFiles, TextScreenFileReplacesAllRowsAndKeepsTheCursor) {
    std::vector<std::uint8_t> cells;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // Each cell is its character followed by its attribute. The character changes along
            // both rows and columns, so a shifted load shows up; the cell at row 1, column 1 is
            // 'C' with attribute 0x71.
            cells.push_back(static_cast<std::uint8_t>('A' + (row + column) % 26));
            cells.push_back(static_cast<std::uint8_t>(0x70 + row % 16));
        }
    }
    write("quiz1.mmf", imageFile(0xB800, 0, cells));
    screen.locateCursor(12, 34);
    screen.setTextColors(9, 7);
    EXPECT_EQ(loadToScreen("quiz1.mmf"), 0);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(screen.cell(row, column).character, 'A' + (row + column) % 26);
            ASSERT_EQ(screen.cell(row, column).attribute, 0x70 + row % 16);
        }
    }
    EXPECT_EQ(screen.cursorRow(), 12);
    EXPECT_EQ(screen.cursorColumn(), 34);
    // The foreground 9 is the low half of the attribute and the background 7 the high half.
    EXPECT_EQ(screen.currentAttribute(), 0x79);
}

// A row of 80 cells takes 160 bytes, so offset 160 is row 2, column 1, and the last cell of row 1,
// just before it, stays blank. Offset 16380 plus four bytes ends exactly at the last byte of
// display memory, 16383.
TEST_F(ImageFiles, ScreenFileLandsAtItsOffset) {
    write("part.mmf", imageFile(0xB800, 160, {'H', 0x1F, 'i', 0x1F}));
    EXPECT_EQ(loadToScreen("part.mmf"), 0);
    EXPECT_EQ(screen.cell(2, 1).character, 'H');
    EXPECT_EQ(screen.cell(2, 2).attribute, 0x1F);
    EXPECT_EQ(screen.cell(1, 80).character, ' ');
    write("end.mmf", imageFile(0xB800, 16380, {1, 2, 3, 4}));
    EXPECT_EQ(loadToScreen("end.mmf"), 0);
    EXPECT_EQ(screen.displayByte(16383), 4);
}

TEST_F(ImageFiles, ScreenFileRefusals) {
    write("elsewhere.mmf", imageFile(0xA000, 0, counting(10)));
    // 16380 + 5 is 16385, one byte more than display memory holds.
    write("past.mmf", imageFile(0xB800, 16380, counting(5)));
    // Ten bytes, 'a' to 'j', are claimed and the last four are cut off, which leaves 'a' to 'f'.
    // Every second one is an attribute, so the row reads "ace".
    auto shortFile = imageFile(0xB800, 0, counting(10, 'a'));
    shortFile.resize(shortFile.size() - 4);
    write("short.mmf", shortFile);
    EXPECT_EQ(loadToScreen("elsewhere.mmf"), static_cast<int>(ErrorCode::NotDisplayMemory));
    EXPECT_EQ(loadToScreen("past.mmf"), static_cast<int>(ErrorCode::ImageTooLarge));
    // These two checks come before the short file is loaded, because that load does change row 1
    // before it fails.
    EXPECT_EQ(screen.displayByte(16380), ' ');
    EXPECT_EQ(rowText(1).substr(0, 3), "   ");
    EXPECT_EQ(loadToScreen("short.mmf"), static_cast<int>(ErrorCode::BadFileMode));
    EXPECT_EQ(rowText(1).substr(0, 3), "ace");  // the six bytes read: a, b (attribute), c, ...
}

// The load succeeds but alters no pixel, and the text screen starts out blank, so the 'X' meant
// for the top left cell never appears.
TEST_F(ImageFiles, ScreenFileLoadedOnTheGraphicsScreenIsDiscardedByTheTextScreen) {
    screen.enterGraphicsScreen();
    write("quiz1.mmf", imageFile(0xB800, 0, {'X', 0x4F}));
    EXPECT_EQ(loadToScreen("quiz1.mmf"), 0);
    for (const auto value : pixels()) ASSERT_EQ(value, 0);
    screen.enterTextScreen();
    EXPECT_EQ(screen.cell(1, 1).character, ' ');
}

// Random files loaded into each of the game's stores and drawn at every
// position the game draws blocks at: nothing is written outside the
// block's rectangle, and a refused draw changes nothing.
TEST_F(ImageFiles, RandomFilesDrawnAtTheGamePositions) {
    // The board, the die face, and the figures and markers on every box.
    std::vector<std::pair<int, int>> positions = {{0, 0}, {kDieFaceX, kDieFaceY}};
    for (const BoxPosition box : kBoxPositions) positions.emplace_back(box.x, box.y);
    screen.enterGraphicsScreen();
    // The fixed seed gives the same files on each run, so a failure can be repeated. Adding or
    // removing a call to random() changes all the files after it.
    std::mt19937 random(20240611);
    for (const std::size_t capacity : {std::size_t{16008}, std::size_t{200}, std::size_t{100}}) {
        for (int trial = 0; trial < 25; ++trial) {
            // Lengths reach 39 bytes past the capacity, so some files are too large for the store.
            const std::size_t length = random() % (capacity + 40);
            std::vector<std::uint8_t> data(length);
            for (auto& byte : data) byte = static_cast<std::uint8_t>(random());
            if (length >= 4 && random() % 2 == 0) {  // often a plausible header
                // The width is at most 89 bits, 44 pixels, and the height at most 59. Random
                // header bytes would nearly always give a block too big to draw, and the pixel
                // comparison would have little to check.
                data[0] = static_cast<std::uint8_t>(random() % 90);
                data[1] = 0;
                data[2] = static_cast<std::uint8_t>(random() % 60);
                data[3] = 0;
            }
            auto file = imageFile(0, 0, data);
            // One file in five is cut to a random shorter length, possibly inside the header or to
            // nothing.
            if (random() % 5 == 0) file.resize(random() % file.size());
            write("random.img", file);
            // A new store for each trial starts as zeros, so a refused load leaves an empty block.
            // The draw is tried whatever the load returned.
            BlockStore store(capacity / 2);
            const int loaded = loadInto("random.img", store);
            ASSERT_TRUE(loaded == 0 || loaded == static_cast<int>(ErrorCode::BadFileMode) ||
                        loaded == static_cast<int>(ErrorCode::ImageTooLarge));
            const auto bytes = store.bytes();
            // The first word is the width in bits at two bits a pixel, so 89 gives 44 whole
            // pixels. The second is the height in rows.
            const int w = (bytes[0] | (bytes[1] << 8)) / 2;
            const int h = bytes[2] | (bytes[3] << 8);
            for (const auto& position : positions) {
                const int x = position.first, y = position.second;
                BlockStore before(8004), after(8004);  // the whole screen, captured
                // Taken anew before each draw, because the screen is not cleared and every block
                // lands on top of the earlier ones. A capture needs 4 + 80 x 200 = 16004 of the
                // store's 16008 bytes.
                screen.getImage(0, 0, 319, 199, before);
                const int drawn = failureCode([&] { screen.putImage(x, y, store, PutAction::Copy); });
                ASSERT_TRUE(drawn == 0 || drawn == 5);
                screen.getImage(0, 0, 319, 199, after);
                BlockStore expected = before;
                // The test of drawn keeps a refused block out of the loop. Its size may be far
                // larger than the screen, and setBlockPixel does no range check; expected then
                // stays equal to before.
                for (int j = 0; drawn == 0 && j < h; ++j) {
                    for (int i = 0; i < w; ++i) setBlockPixel(expected, x + i, y + j, blockPixel(store, i, j));
                }
                ASSERT_TRUE(std::equal(after.bytes().begin(), after.bytes().end(), expected.bytes().begin(), expected.bytes().end())) << "at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace bc::test
