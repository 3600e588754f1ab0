// The speaker: the tone queue that a timer plays in the background, single
// tones (playTone), the console bell (beep) and melodies (playMusic).
//
// Every call comes on the game's thread: the game appends records, and the
// host plays them through the ToneSource side as time passes in the game's
// waits, so the speaker needs no lock.  An audio callback never calls it: it
// renders the timeline that playback fills (hosts/sound_timeline).
//
// What is heard: soundingDivisor reports 0 for silent records and for every
// pitch above 20 kHz (frequency 32767, divisors 36 and 18), so that a host
// renders exactly the divisors it is given and no inaudible tone leaks through.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/host.h"
#include "platform/sound/music_interpreter.h"
#include "platform/sound/tone_queue.h"
#include "platform/sound/tone_record.h"

namespace bc {

class Speaker : public ToneSource {
public:
    explicit Speaker(Host& host);

    // frequency in hertz; duration in clock ticks (18.2 a second).
    void playTone(int frequency, double durationTicks);
    // Waits until playback is idle, then sounds the console bell.
    void beep();
    void playMusic(std::string_view music);

    // The records waiting behind the one playing.
    std::size_t waitingRecords() const;

    // ToneSource: the playback side.
    bool playbackActive() const override;
    std::uint16_t soundingDivisor() const override;
    void elapseBaseTick() override;

private:
    // Appends a record, first starting playback and waiting for room when the
    // queue is full.
    void queueRecord(const ToneRecord& record);
    void startPlayback();
    // Waits until no counted record waits behind the one playing and that one
    // is in its last base tick: each sound follows the one before it without a
    // gap, and the caller goes on while the last one plays.
    void drain();
    void stopPlayback();
    // Takes the next record off the queue into playback; false when there is none.
    bool takeNextRecord();

    Host& host_;
    ToneQueue queue_;
    int countedWaiting_ = 0;
    std::uint16_t ticksLeft_ = 0;
    std::uint16_t playingDivisor_ = 0;
    bool active_ = false;
    MusicInterpreter music_;
};

}  // namespace bc
