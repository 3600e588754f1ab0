// What the speaker sounds, as samples: the tone queue played one base tick
// at a time on the sample clock, band-limited square waves, and the console
// bell mixed in.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "host/host.h"

namespace bc {

// The sample at which base tick `tick` ends on a clock of sampleRate
// samples a second: floor(tick x 2048 x rate / 1,193,182), exact however
// long the program runs.
std::int64_t baseTickBoundary(std::int64_t tick, int sampleRate);

// Follows the tone queue's playback on a steady grid of base-tick
// boundaries.  Playback found active at a boundary is timed from that
// boundary, so every record lasts exactly its number of base ticks; at each
// later boundary the record playing loses one tick.
class PlaybackFollower {
public:
    explicit PlaybackFollower(ToneSource& tones) : tones_(tones) {}
    // One boundary has come: returns the divisor that sounds until the next
    // (0 for silence).
    std::uint16_t boundary();
    bool following() const { return following_; }

private:
    ToneSource& tones_;
    bool following_ = false;
};

// The frequency a divisor gives, or 0 when it is silent or above hearing
// (or too close to the sample rate to be played cleanly).
double audibleFrequency(std::uint16_t divisor, int sampleRate);

// The peak of a tone at volume 0..100 (loudness follows the square).
float toneAmplitude(int volume);

// A square wave without aliasing (its edges are smoothed by PolyBLEP), whose
// phase runs on across changes of pitch, and which ramps in and out over a
// millisecond so that starts and stops do not click.
class SquareVoice {
public:
    explicit SquareVoice(int sampleRate);
    // 0 fades the voice out at the pitch it had.
    void setFrequency(double hertz);
    // The next sample, -1..1.
    float next();

private:
    double rate_;
    double phase_ = 0;      // 0..1, the wave high in the first half
    double increment_ = 0;  // phase per sample
    float gain_ = 0;
    float target_ = 0;
    float gainStep_;
};

// The speaker's sound on one audio clock: drives the ToneSource base tick by
// base tick as the samples pass.
class SpeakerSignal {
public:
    // amplitude: the peak of a tone, 0..1.
    SpeakerSignal(ToneSource& tones, int sampleRate, float amplitude);

    // Any thread: the bell sounds from the next buffer on.
    void ringBell() { bellsRung_.fetch_add(1, std::memory_order_relaxed); }
    // The audio thread: the next `count` samples.
    void render(float* out, std::size_t count);

    static constexpr double kBellHertz = 800;
    static constexpr double kBellSeconds = 0.25;

private:
    PlaybackFollower follower_;
    int rate_;
    float amplitude_;
    std::int64_t sample_ = 0;         // samples rendered so far
    std::int64_t nextTick_ = 0;       // the boundary to come
    std::int64_t nextBoundary_ = 0;   // its sample
    SquareVoice tone_;
    SquareVoice bell_;
    std::atomic<unsigned> bellsRung_{0};
    unsigned bellsStarted_ = 0;
    std::int64_t bellSamplesLeft_ = 0;
};

}  // namespace bc
