// A stream of bytes read one at a time with one byte of look-ahead, or in
// blocks: what the file readers need, so that they read a file or a memory
// buffer alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace bc {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The next byte 0..255 without taking it, or -1 at the end.
    virtual int peekByte() = 0;
    // The next byte 0..255, taken, or -1 at the end.
    virtual int readByte() = 0;
    // Takes up to out.size() bytes; returns how many were taken (fewer only
    // at the end).
    virtual std::size_t read(std::span<std::uint8_t> out) {
        std::size_t done = 0;
        for (int byte; done < out.size() && (byte = readByte()) >= 0; ++done) out[done] = static_cast<std::uint8_t>(byte);
        return done;
    }
};

}  // namespace bc
