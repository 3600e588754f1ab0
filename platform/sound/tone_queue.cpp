/*
 * Stores the records as a ring: push writes behind the newest, pop advances first_, both wrapping
 * at kCapacity.
 */
#include "platform/sound/tone_queue.h"

namespace bc {

void ToneQueue::push(const ToneRecord& record) {
    records_[(first_ + size_) % kCapacity] = record;
    ++size_;
}

ToneRecord ToneQueue::pop() {
    const ToneRecord record = records_[first_];
    first_ = (first_ + 1) % kCapacity;
    --size_;
    return record;
}

}  // namespace bc
