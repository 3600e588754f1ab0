// The speaker: the tone queue that a timer plays in the background, single
// tones (playTone), the console bell (beep) and melodies (playMusic).
//
// The game thread appends records; the host's audio clock plays them through
// the ToneSource side.  One mutex guards the queue and its counters.
#pragma once

#include <cstdint>
#include <mutex>
#include <string_view>

#include "host/host.h"

namespace bc {

struct ToneRecord {
    bool counted = true;         // a tone or rest a caller waits for; false for a note's closing gap
    std::uint16_t duration = 0;  // base ticks
    std::uint16_t divisor = 0;   // 1,193,182 / divisor Hz; 0 for a silent record
};

class Speaker : public ToneSource {
public:
    explicit Speaker(Host& host);

    // frequency in hertz; duration in clock ticks (18.2 a second).
    void playTone(int frequency, double durationTicks);
    // Waits until playback is idle, then sounds the console bell.
    void beep();
    void playMusic(std::string_view music);

    // ToneSource: the playback side.
    bool playbackActive() const override;
    std::uint16_t soundingDivisor() const override;
    void elapseBaseTick() override;

private:
    Host& host_;
    mutable std::mutex mutex_;
    // queue, counters and MusicState are the implementation's
};

}  // namespace bc
