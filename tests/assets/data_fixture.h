// The built data files, read as the game reads them: through its file access
// (the data directory, drive C mapped onto it) and its image loader, onto a
// screen on a virtual host.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hosts/headless/virtual_host.h"
#include "platform/files/dos_files.h"
#include "platform/screen/block_store.h"
#include "platform/screen/image_file.h"
#include "platform/screen/screen.h"

namespace bc::test {

inline const std::filesystem::path kDataDir = BC_DATA_DIR;
inline const std::filesystem::path kAssetSourceDir = std::filesystem::path(BC_TEST_SOURCE_DIR) / ".." / "assets";

// The game's block stores, in bytes.
inline constexpr std::size_t kFullScreenStoreBytes = 16008;
inline constexpr std::size_t kFigureStoreBytes = 200;
inline constexpr std::size_t kDieFaceStoreBytes = 200;
inline constexpr std::size_t kMarkerStoreBytes = 100;

struct MemoryImageHeader {
    std::uint8_t kind = 0;
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
    std::uint16_t length = 0;
    std::size_t fileSize = 0;
};

inline std::vector<std::uint8_t> readDataFile(const std::string& name) {
    std::ifstream in(kDataDir / name, std::ios::binary);
    EXPECT_TRUE(in) << name << " is not in " << kDataDir;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline MemoryImageHeader readHeader(const std::string& name) {
    const std::vector<std::uint8_t> bytes = readDataFile(name);
    if (bytes.size() < 7) {
        ADD_FAILURE() << name << " is shorter than a header";
        return {};
    }
    const auto word = [&bytes](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)); };
    return {bytes[0], word(1), word(3), word(5), bytes.size()};
}

// An image block's size from the start of a store.
inline int blockWidth(const BlockStore& store) { return (store.bytes()[0] | (store.bytes()[1] << 8)) / 2; }
inline int blockHeight(const BlockStore& store) { return store.bytes()[2] | (store.bytes()[3] << 8); }

class DataFixture : public ::testing::Test {
protected:
    // Loads an image file into a store of the game's size, as the game does.
    BlockStore loadBlock(const std::string& name, std::size_t storeBytes) {
        BlockStore store(storeBytes / 2);
        loadScreenImageFile(files, name, store);
        return store;
    }

    void showGraphics() { screen.enterGraphicsScreen(); }
    void showText80() {
        screen.enterTextScreen();
        screen.setTextWidth(80);
    }

    VirtualHost host;
    Screen screen{host, [] {}};
    DosFiles files{FileLocations{kDataDir, std::nullopt, std::filesystem::current_path()}};
};

}  // namespace bc::test
