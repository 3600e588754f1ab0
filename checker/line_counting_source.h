// A byte source that counts the lines it passes, so that the question check
// can say where a field stands.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/files/byte_source.h"

namespace bc {

// A line number: a file may hold more lines than an int counts (a file of
// carriage returns alone has one a byte).
using LineNumber = std::int64_t;

// Passes bytes through and counts lines: CR LF, CR or LF each end one.
class LineCountingSource : public ByteSource {
public:
    explicit LineCountingSource(ByteSource& in, LineNumber firstLine = 1) : in_(in), line_(firstLine) {}
    int peekByte() override { return in_.peekByte(); }
    int readByte() override {
        const int byte = in_.readByte();
        if (byte == '\n' && previous_ != '\r' && bareLineFeeds_++ == 0) firstBareLineFeed_ = line_;
        if (byte == '\r' || (byte == '\n' && previous_ != '\r')) ++line_;
        previous_ = byte;
        return byte;
    }
    // The line of the byte read next.
    LineNumber line() const { return line_; }
    // Line feeds without a carriage return before them since the last call
    // of startField, and the line that the first of them ends.
    void startField() { bareLineFeeds_ = 0; }
    std::size_t bareLineFeeds() const { return bareLineFeeds_; }
    LineNumber firstBareLineFeed() const { return firstBareLineFeed_; }

private:
    ByteSource& in_;
    LineNumber line_;
    int previous_ = -1;
    std::size_t bareLineFeeds_ = 0;
    LineNumber firstBareLineFeed_ = 0;
};

}  // namespace bc
