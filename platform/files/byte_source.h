// A stream of bytes read one at a time with one byte of look-ahead: what the
// question-file reader needs, so that it reads a file or a memory buffer alike.
#pragma once

namespace bc {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The next byte 0..255 without taking it, or -1 at the end.
    virtual int peekByte() = 0;
    // The next byte 0..255, taken, or -1 at the end.
    virtual int readByte() = 0;
};

}  // namespace bc
