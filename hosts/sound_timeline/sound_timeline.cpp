/*
 * Passes sound events from one producer thread to one consumer thread through a ring indexed by
 * two growing counters. Each side writes its own counter and reads the other's, with release and
 * acquire ordering guarding the slots.
 */
#include "hosts/sound_timeline/sound_timeline.h"

namespace bc {

std::uint64_t SoundTimeline::packTone(const SoundEvent& event) {
    return std::uint64_t{static_cast<std::uint8_t>(event.kind)} << 16 | event.divisor;
}

bool SoundTimeline::publish(const SoundEvent& event) {
    // Stored before the drop is counted, so a consumer that sees the new count also sees this tone
    // or a later one.
    if (event.kind != SoundEvent::Kind::Bell) lastTone_.store(packTone(event), std::memory_order_relaxed);
    const std::size_t written = written_.load(std::memory_order_relaxed);
    // With 4100 written and 4 read the ring is full: slot 4100 % 4096 = 4 still holds an untaken
    // event.
    if (written - read_.load(std::memory_order_acquire) == kCapacity) {
        dropped_.fetch_add(1, std::memory_order_release);
        return false;
    }
    events_[written % kCapacity] = event;
    // Released after the slot is filled, so the consumer can't see the count before the event.
    written_.store(written + 1, std::memory_order_release);
    return true;
}

std::optional<SoundEvent> SoundTimeline::peek() const {
    const std::size_t read = read_.load(std::memory_order_relaxed);
    if (read == written_.load(std::memory_order_acquire)) return std::nullopt;
    return events_[read % kCapacity];
}

// Call only after peek() gave an event; this does not check for an empty ring.
void SoundTimeline::pop() { read_.store(read_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

std::optional<SoundEvent> SoundTimeline::lostTone() {
    const std::uint64_t dropped = dropped_.load(std::memory_order_acquire);
    if (dropped == droppedSeen_) return std::nullopt;
    droppedSeen_ = dropped;
    const std::uint64_t tone = lastTone_.load(std::memory_order_relaxed);
    return SoundEvent{0, static_cast<SoundEvent::Kind>(tone >> 16), static_cast<std::uint16_t>(tone & 0xFFFF)};
}

}  // namespace bc
