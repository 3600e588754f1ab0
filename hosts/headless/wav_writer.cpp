/*
 * Turns speaker events into a stream of 16-bit samples behind a WAV header. Each event first has
 * the samples up to its own moment rendered with the sound that held until then, and only then
 * changes the renderer, so events must come in time order. Header and samples gather in one buffer
 * that is written out in large blocks. finish() writes the rest and, where the output has a
 * position, goes back to replace the header.
 */
#include "hosts/headless/wav_writer.h"

#include <algorithm>
#include <array>

namespace bc {

namespace {
constexpr std::uint16_t kBytesPerSample = 2;
constexpr std::uint32_t kHeaderBytes = 44;
// Ties the header file's literal 36 and 2 to the constants here. The largest data size,
// 4294967258, also stays below kUnknownSize, so a real size is never taken for the unknown one.
static_assert(WavWriter::kMostSamples == (0xFFFFFFFFull - (kHeaderBytes - 8)) / kBytesPerSample);
constexpr std::size_t kBufferBytes = 1 << 16;

// Lowest byte first: 48000 (0xBB80) in 4 bytes becomes 80 BB 00 00.
void putLe(std::vector<char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The sizes of a stream whose length is not known: what a reader of a pipe sees.
constexpr std::uint32_t kUnknownSize = 0xFFFFFFFF;

std::vector<char> header(std::uint32_t dataBytes) {
    std::vector<char> bytes;
    bytes.reserve(kHeaderBytes);
    const auto tag = [&](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    tag("RIFF");
    // The unknown size goes in as it is; adding 36 to it would wrap round to 35.
    putLe(bytes, dataBytes == kUnknownSize ? kUnknownSize : kHeaderBytes - 8 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    putLe(bytes, 16, 4);  // the format chunk's size
    putLe(bytes, 1, 2);   // PCM
    putLe(bytes, 1, 2);   // mono
    putLe(bytes, WavWriter::kSampleRate, 4);
    putLe(bytes, WavWriter::kSampleRate * kBytesPerSample, 4);
    putLe(bytes, kBytesPerSample, 2);
    putLe(bytes, 8 * kBytesPerSample, 2);
    tag("data");
    putLe(bytes, dataBytes, 4);
    return bytes;
}
}  // namespace

WavWriter::WavWriter(std::ostream& out, std::uint64_t mostSamples)
    : out_(out), renderer_(kSampleRate, amplitude()), mostSamples_(std::min(mostSamples, kMostSamples)) {
    // The streaming header, for an output that cannot seek; finish() puts
    // the sizes in where it can.
    buffer_ = header(kUnknownSize);
    buffer_.reserve(kBufferBytes);
}

void WavWriter::add(const SoundEvent& event) {
    if (finished_) return;
    writeSamples(static_cast<std::uint64_t>(renderer_.sampleOf(event)));
    renderer_.apply(event);
}

void WavWriter::finish(Cycles end) {
    if (finished_) return;
    writeSamples(static_cast<std::uint64_t>(sampleAt(end, kSampleRate)));
    flush();
    finished_ = true;
    // A position of -1 means the output cannot seek or has failed; the streaming header then
    // stays.
    const auto afterData = out_.tellp();
    if (afterData == std::ostream::pos_type(-1)) return;
    const std::vector<char> sizes = header(static_cast<std::uint32_t>(samples_ * kBytesPerSample));
    out_.seekp(0);
    out_.write(sizes.data(), static_cast<std::streamsize>(sizes.size()));
    out_.seekp(afterData);
    out_.flush();
}

// `until` is a sample count from the start of the sound, not a length; one already reached writes
// nothing.
void WavWriter::writeSamples(std::uint64_t until) {
    if (until > mostSamples_) {
        complete_ = false;
        until = mostSamples_;
    }
    std::array<float, 1024> block;
    while (samples_ < until) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), until - samples_));
        renderer_.render(block.data(), count);
        const std::size_t at = buffer_.size();
        buffer_.resize(at + 2 * count);
        for (std::size_t i = 0; i < count; ++i) {
            // Rounded half away from zero, as std::round does.
            const float scaled = block[i] * 32767;
            // The cast cuts towards zero, so half is added with the value's own sign: -2.6 becomes
            // -3.1 and then -3.
            const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f)));
            buffer_[at + 2 * i] = static_cast<char>(bits & 0xFF);
            buffer_[at + 2 * i + 1] = static_cast<char>(bits >> 8);
        }
        samples_ += count;
        if (buffer_.size() >= kBufferBytes) flush();
    }
}

void WavWriter::flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

}  // namespace bc
