// The speaker's events on their way from playback to the audio callback: a
// ring of one producer and one consumer that takes no lock, so that the
// real-time audio thread never waits for the game or for playback.
//
// A full ring (the consumer has stalled) drops the event rather than wait;
// the tone it carried is kept aside, so that a consumer that lost events
// still comes back to what sounds now.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "hosts/sound_timeline/sound_event.h"

namespace bc {

class SoundTimeline {
public:
    // Several minutes of the game's sounds; far more than a device buffer holds.
    static constexpr std::size_t kCapacity = 4096;

    // The producer: never waits.  False when the ring is full and the event was dropped.
    bool publish(const SoundEvent& event);

    // The consumer: the oldest event not yet taken, if any.
    std::optional<SoundEvent> peek() const;
    void pop();
    // The consumer, once it has taken every event: when events were dropped
    // since it last asked, the kind and divisor of the last Tone or Stop
    // event published, to be applied at once (its moment is not kept).
    std::optional<SoundEvent> lostTone();

private:
    static_assert(std::atomic<std::size_t>::is_always_lock_free);
    static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

    // Kind and divisor of a tone event, packed so that one atomic holds them.
    static std::uint64_t packTone(const SoundEvent& event);

    std::array<SoundEvent, kCapacity> events_{};
    alignas(64) std::atomic<std::size_t> written_{0};  // producer: events published
    alignas(64) std::atomic<std::size_t> read_{0};     // consumer: events taken
    alignas(64) std::atomic<std::uint64_t> lastTone_{0};
    std::atomic<std::uint64_t> dropped_{0};
    std::uint64_t droppedSeen_ = 0;  // consumer
};

}  // namespace bc
