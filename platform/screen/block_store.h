// A block store: a fixed number of 16-bit words, numbered from 1, that holds
// one image block from word 1 on.  Allocated once; never resized.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bc {

class BlockStore {
public:
    BlockStore() = default;  // not allocated
    explicit BlockStore(std::size_t words) : bytes_(words * 2, 0), allocated_(true) {}

    bool allocated() const { return allocated_; }
    std::size_t words() const { return bytes_.size() / 2; }
    std::size_t byteSize() const { return bytes_.size(); }
    // The store's bytes in memory order, from word 1 (little-endian words).
    std::span<std::uint8_t> bytes() { return bytes_; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    bool allocated_ = false;
};

}  // namespace bc
