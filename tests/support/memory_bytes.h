// A byte source over a buffer in memory, for feeding the question-file reader.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/byte_source.h"

namespace bc::test {

class MemoryBytes : public ByteSource {
public:
    explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
    int peekByte() override { return position_ < bytes_.size() ? static_cast<unsigned char>(bytes_[position_]) : -1; }
    int readByte() override {
        const int byte = peekByte();
        if (byte >= 0) ++position_;
        return byte;
    }

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

}  // namespace bc::test
