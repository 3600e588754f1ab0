// The WAV file of a headless run: what the speaker plays, as a square wave,
// 48000 Hz mono signed 16-bit PCM.  It is fed the stretches of time that the
// virtual host passes and the divisor sounding in each, streams the samples
// and fills in the header's sizes on finish().
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "host/host.h"

namespace bc {

class WavWriter {
public:
    static constexpr std::uint32_t kSampleRate = 48000;
    static constexpr std::int16_t kAmplitude = 8000;

    // out must be seekable (a file or a string stream) for finish() to fill in the sizes.
    explicit WavWriter(std::ostream& out);

    // The stretch from..to sounded divisor (1,193,182 / divisor Hz; 0 is
    // silence).  Stretches come in order; time not covered by any is silence.
    void addStretch(Cycles from, Cycles to, std::uint16_t divisor);
    // Writes the samples up to end (silence after the last stretch) and fills
    // in the header.  Nothing is written after it.
    void finish(Cycles end);

    std::uint64_t sampleCount() const { return samples_; }

    // The sample that time t falls in: exact, so lengths never drift.
    static std::uint64_t sampleAt(Cycles t);

private:
    void writeSamples(std::uint64_t until, std::uint16_t divisor);
    void flush();

    std::ostream& out_;
    std::vector<char> buffer_;
    std::uint64_t samples_ = 0;
    // Where the wave is within its period, in 1/48000 of a cycle; the divisor it belongs to.
    std::uint64_t phase_ = 0;
    std::uint16_t phaseDivisor_ = 0;
    bool finished_ = false;
};

}  // namespace bc
