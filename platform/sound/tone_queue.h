// The tone queue: the records waiting to be played, first in, first out, in
// a buffer of 192 bytes of 5-byte records.  Used by the speaker alone, on
// the game's thread.
#pragma once

#include <array>
#include <cstddef>

#include "platform/sound/tone_record.h"

namespace bc {

class ToneQueue {
public:
    static constexpr std::size_t kRecordBytes = 5;
    // A record is refused once this many bytes are in use.
    static constexpr std::size_t kFullBytes = 188;
    static constexpr std::size_t kCapacity = (kFullBytes - 1) / kRecordBytes + 1;  // 38 records

    bool empty() const { return size_ == 0; }
    bool hasRoom() const { return size_ * kRecordBytes < kFullBytes; }
    std::size_t size() const { return size_; }

    // The caller has made sure there is room.
    void push(const ToneRecord& record);
    // The caller has made sure the queue is not empty.
    ToneRecord pop();
    void clear() { first_ = size_ = 0; }

private:
    std::array<ToneRecord, kCapacity> records_{};
    std::size_t first_ = 0;
    std::size_t size_ = 0;
};

}  // namespace bc
