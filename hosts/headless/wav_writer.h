// The WAV file of a headless run: what the speaker plays, tones and bell,
// 48000 Hz mono signed 16-bit PCM, rendered by the window's own renderer at
// full volume.  It is fed the speaker's events in order, streams the samples
// and fills in the header's sizes on finish().
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "hosts/sound_timeline/speaker_renderer.h"
#include "host/host.h"

namespace bc {

class WavWriter {
public:
    static constexpr std::uint32_t kSampleRate = 48000;
    // A tone's peak, as a share of full scale: the window's at full volume.
    static float amplitude() { return toneAmplitude(100); }

    // The most samples a WAV file holds: its RIFF size, 36 bytes of header
    // and two bytes a sample, is 32-bit; a little under 4 GB, 12 h 25 min of sound.
    static constexpr std::uint64_t kMostSamples = (0xFFFFFFFFull - 36) / 2;

    // On an output that can seek (a file, a string stream) finish() fills in
    // the sizes; on one that cannot (a pipe) the header keeps the streaming
    // sizes 0xFFFFFFFF.  Samples past `mostSamples` are not written.
    explicit WavWriter(std::ostream& out, std::uint64_t mostSamples = kMostSamples);

    // The events come in order of time; each sounds from the sample its moment falls in.
    void add(const SoundEvent& event);
    // Writes the samples up to end and fills in the header.  Nothing is
    // written after it.
    void finish(Cycles end);

    std::uint64_t sampleCount() const { return samples_; }
    // False once the run went on past the most samples the file holds: its
    // end is missing.
    bool complete() const { return complete_; }

private:
    void writeSamples(std::uint64_t until);
    void flush();

    std::ostream& out_;
    std::vector<char> buffer_;
    SpeakerRenderer renderer_;
    const std::uint64_t mostSamples_;
    std::uint64_t samples_ = 0;
    bool complete_ = true;
    bool finished_ = false;
};

}  // namespace bc
