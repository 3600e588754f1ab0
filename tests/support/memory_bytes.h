// A byte source over a buffer in memory, for feeding the file readers.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/files/byte_source.h"

namespace bc::test {

class MemoryBytes : public ByteSource {
public:
    explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
    // The cast to unsigned char keeps a byte of 0xFF apart from the end of the data: it comes back
    // as 255, not as -1.
    int peekByte() override { return position_ < bytes_.size() ? static_cast<unsigned char>(bytes_[position_]) : -1; }
    int readByte() override {
        const int byte = peekByte();
        if (byte >= 0) ++position_;
        return byte;
    }
    std::size_t read(std::span<std::uint8_t> out) override {
        // position_ never passes the size, so the subtraction cannot wrap; at the end it gives 0
        // and nothing is copied.
        const std::size_t count = std::min(out.size(), bytes_.size() - position_);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, out.begin());
        position_ += count;
        return count;
    }

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

}  // namespace bc::test
