// What the speaker sounds, as samples: band-limited square waves that ramp
// in and out, and the console bell, driven by the speaker's events.  The
// window's audio callback and the headless WAV file both play it, so that
// what a player hears and what the file holds are one signal.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hosts/sound_timeline/sound_event.h"

namespace bc {

// The frequency a divisor gives at this sample rate, or 0 for a silent
// record and for pitches too close to half the rate to be played without
// folding back as a lower tone.  (Which pitches are heard at all is the
// speaker's rule: it sends divisor 0 for those above hearing.)
double playableFrequency(std::uint16_t divisor, int sampleRateHz);

// The peak of a tone at volume 0..100 (loudness follows the square).
float toneAmplitude(int volume);

// A square wave without aliasing (its edges are smoothed by PolyBLEP), whose
// phase runs on across changes of pitch and starts afresh after silence, and
// which ramps in and out over a millisecond so that starts and stops do not
// click.
class SquareVoice {
public:
    explicit SquareVoice(int sampleRateHz);
    // 0 fades the voice out at the pitch it had.
    void setFrequency(double hertz);
    // The next sample, -1..1.
    float next();
    // Faded out: every sample is 0 until a frequency is set.
    bool quiet() const { return gain_ == 0 && target_ == 0; }

private:
    double rate_;
    double phase_ = 0;      // 0..1, the wave high in the first half
    double increment_ = 0;  // phase per sample
    float gain_ = 0;
    float target_ = 0;
    float gainStep_;
};

class SpeakerRenderer {
public:
    // amplitude: the peak of a tone, 0..1.
    SpeakerRenderer(int sampleRateHz, float amplitude);

    // The sample at which an event that comes now takes effect.  Each sound
    // (from the tone that starts playback to its stop) is laid out from its
    // first moment, so that its records keep the same lengths in samples
    // wherever between two samples it starts: the window and the WAV file
    // hold each sound sample for sample alike.  A tone at the very moment
    // playback stopped goes on with the sound before.
    std::int64_t sampleOf(const SoundEvent& event) const;
    // Takes effect from the next sample.
    void apply(const SoundEvent& event);
    void render(float* out, std::size_t count);
    // Playback has stopped, the bell is over and both have faded out: the
    // signal is silence until the next event.
    bool idle() const;
    int sampleRateHz() const { return rate_; }

    static constexpr double kBellHertz = 800;
    static constexpr double kBellSeconds = 0.25;

private:
    int rate_;
    float amplitude_;
    bool playing_ = false;  // between a Tone event and a Stop
    Cycles soundStart_ = 0;  // the moment the sound playing started
    std::int64_t soundStartSample_ = 0;
    Cycles stoppedAt_ = -1;  // the moment playback last stopped
    SquareVoice tone_;
    SquareVoice bell_;
    std::int64_t bellSamplesLeft_ = 0;
};

}  // namespace bc
