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

    // On an output that can seek (a file, a string stream) finish() fills in
    // the sizes; on one that cannot (a pipe) the header keeps the streaming
    // sizes 0xFFFFFFFF.
    explicit WavWriter(std::ostream& out);

    // The events come in order of time; each sounds from the sample its moment falls in.
    void add(const SoundEvent& event);
    // Writes the samples up to end and fills in the header.  Nothing is
    // written after it.
    void finish(Cycles end);

    std::uint64_t sampleCount() const { return samples_; }

private:
    void writeSamples(std::uint64_t until);
    void flush();

    std::ostream& out_;
    std::vector<char> buffer_;
    SpeakerRenderer renderer_;
    std::uint64_t samples_ = 0;
    bool finished_ = false;
};

}  // namespace bc
