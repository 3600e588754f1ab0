#include "host/headless/wav_writer.h"

#include <algorithm>

namespace bc {

namespace {
constexpr std::uint16_t kBytesPerSample = 2;
constexpr std::uint32_t kHeaderBytes = 44;
// The RIFF sizes are 32-bit: samples past this are not written.
constexpr std::uint64_t kMostSamples = (0xFFFFFFFFull - (kHeaderBytes - 8)) / kBytesPerSample;
// Pitches at or above half the sample rate cannot be written and are silence.
constexpr std::uint16_t kLowestWritableDivisor = 50;
constexpr std::size_t kBufferBytes = 1 << 16;

void putLe(std::vector<char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::vector<char> header(std::uint64_t samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples * kBytesPerSample);
    std::vector<char> bytes;
    bytes.reserve(kHeaderBytes);
    const auto tag = [&](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    tag("RIFF");
    putLe(bytes, kHeaderBytes - 8 + dataBytes, 4);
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

WavWriter::WavWriter(std::ostream& out) : out_(out) {
    buffer_ = header(0);
    buffer_.reserve(kBufferBytes);
}

std::uint64_t WavWriter::sampleAt(Cycles t) {
    if (t <= 0) return 0;
    const auto time = static_cast<std::uint64_t>(t);
    constexpr auto second = static_cast<std::uint64_t>(kCyclesPerSecond);
    // Whole seconds apart from the rest, so that the product cannot overflow.
    return time / second * kSampleRate + time % second * kSampleRate / second;
}

void WavWriter::addStretch(Cycles from, Cycles to, std::uint16_t divisor) {
    if (finished_) return;
    writeSamples(sampleAt(from), 0);
    writeSamples(sampleAt(to), divisor);
}

void WavWriter::finish(Cycles end) {
    if (finished_) return;
    writeSamples(sampleAt(end), 0);
    flush();
    finished_ = true;
    const std::vector<char> sizes = header(samples_);
    const auto afterData = out_.tellp();
    out_.seekp(0);
    out_.write(sizes.data(), static_cast<std::streamsize>(sizes.size()));
    out_.seekp(afterData);
    out_.flush();
}

void WavWriter::writeSamples(std::uint64_t until, std::uint16_t divisor) {
    until = std::min(until, kMostSamples);
    if (until <= samples_) return;
    const bool sounding = divisor >= kLowestWritableDivisor;
    if (!sounding) {
        // A tone after silence starts at the beginning of its period.
        phaseDivisor_ = 0;
    } else if (divisor != phaseDivisor_) {
        // A change of pitch keeps the wave's position within its period.
        phase_ = phaseDivisor_ == 0 ? 0 : phase_ * divisor / phaseDivisor_;
        phaseDivisor_ = divisor;
    }
    const std::uint64_t period = std::uint64_t{divisor} * kSampleRate;
    for (; samples_ < until; ++samples_) {
        std::int16_t value = 0;
        if (sounding) {
            value = phase_ * 2 < period ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
            phase_ += static_cast<std::uint64_t>(kCyclesPerSecond);
            if (phase_ >= period) phase_ -= period;
        }
        const auto bits = static_cast<std::uint16_t>(value);
        buffer_.push_back(static_cast<char>(bits & 0xFF));
        buffer_.push_back(static_cast<char>(bits >> 8));
        if (buffer_.size() >= kBufferBytes) flush();
    }
}

void WavWriter::flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

}  // namespace bc
