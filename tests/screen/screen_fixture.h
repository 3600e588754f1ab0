// A screen on a virtual host, with helpers to read it back and to build
// image blocks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/screen_snapshot.h"
#include "hosts/headless/virtual_host.h"
#include "platform/core/errors.h"
#include "platform/screen/block_store.h"
#include "platform/screen/screen.h"

namespace bc::test {

class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() { host.setTraceStream(&trace); }

    // The characters of one text row, as plain bytes.
    std::string rowText(int row) const {
        std::string text;
        for (int column = 1; column <= screen.width(); ++column) {
            text.push_back(static_cast<char>(screen.cell(row, column).character));
        }
        return text;
    }

    // Every pixel value, row by row.
    std::vector<std::uint8_t> pixels() const {
        std::vector<std::uint8_t> all;
        all.reserve(kGraphicsWidth * kGraphicsHeight);
        for (const auto& line : takeSnapshot(screen).pixelLines) {
            for (const char digit : line) all.push_back(static_cast<std::uint8_t>(digit - '0'));
        }
        return all;
    }

    std::stringstream trace;
    VirtualHost host;
    int bells = 0;
    Screen screen{host, [this] { ++bells; }};
};

// The error code a call fails with; 0 when it does not fail.
inline int failureCode(const std::function<void()>& call) {
    try {
        call();
    } catch (const BasicError& error) {
        return error.code();
    }
    return 0;
}

// A block of w x h pixels whose pixel (i, j) is value(i, j), in a store of
// `words` words (just large enough when 0).
inline BlockStore makeBlock(int w, int h, const std::function<int(int, int)>& value, std::size_t words = 0) {
    const std::size_t rowBytes = (2 * static_cast<std::size_t>(w) + 7) / 8;
    const std::size_t bytes = 4 + rowBytes * h;
    BlockStore store(words != 0 ? words : (bytes + 1) / 2);
    auto out = store.bytes();
    out[0] = static_cast<std::uint8_t>(2 * w);
    out[1] = static_cast<std::uint8_t>((2 * w) >> 8);
    out[2] = static_cast<std::uint8_t>(h);
    out[3] = static_cast<std::uint8_t>(h >> 8);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            out[4 + j * rowBytes + i / 4] |= static_cast<std::uint8_t>(value(i, j) << (6 - 2 * (i % 4)));
        }
    }
    return store;
}

// Pixel i of row j of the block in store.
inline int blockPixel(const BlockStore& store, int i, int j) {
    const auto bytes = store.bytes();
    const std::size_t widthBits = bytes[0] | (bytes[1] << 8);
    const std::size_t rowBytes = (widthBits + 7) / 8;
    return (bytes[4 + j * rowBytes + i / 4] >> (6 - 2 * (i % 4))) & 3;
}

inline void setBlockPixel(BlockStore& store, int i, int j, int value) {
    const auto bytes = store.bytes();
    const std::size_t widthBits = bytes[0] | (bytes[1] << 8);
    std::uint8_t& byte = bytes[4 + j * ((widthBits + 7) / 8) + i / 4];
    const int shift = 6 - 2 * (i % 4);
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | (value << shift));
}

}  // namespace bc::test
