/*
 * Checks the WAV bytes made from stretches of sound, each a start, an end and a divisor in cycles
 * of virtual time. Most tests go through render(), which adds the stretches in order, finishes the
 * file and returns it as a string; the last one feeds the writer from the host's audio observer
 * while the speaker plays a real melody. Sample positions come from absolute time through
 * sampleAt(), so rounding cannot add up over a run.
 */
#include "host/headless/wav_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#include "game/game_sounds.h"
#include "speaker_fixture.h"

namespace bc {
namespace {

// Goes from the highest byte down, so that the first byte ends up lowest: 80 BB 00 00 reads as
// 0xBB80, 48000. The cast keeps bytes from 0x80 up from being sign-extended into the value.
std::uint32_t readLe(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Skips the 44 header bytes, so the file must be at least that long; each sample takes two bytes.
std::vector<std::int16_t> samplesOf(const std::string& file) {
    std::vector<std::int16_t> samples((file.size() - 44) / 2);
    std::memcpy(samples.data(), file.data() + 44, samples.size() * 2);  // the test machines are little-endian
    return samples;
}

std::string render(const std::vector<std::tuple<Cycles, Cycles, std::uint16_t>>& stretches, Cycles end) {
    std::ostringstream out;
    WavWriter wav(out);
    for (const auto& [from, to, divisor] : stretches) wav.addStretch(from, to, divisor);
    // The end time is passed separately because sound may stop before it; the rest is filled with
    // silence. The string is taken after this call, when the sizes in the header are final.
    wav.finish(end);
    return out.str();
}

TEST(WavWriter, SampleIndicesAreExactOverALongRun) {
    EXPECT_EQ(WavWriter::sampleAt(0), 0u);
    EXPECT_EQ(WavWriter::sampleAt(kCyclesPerSecond), 48000u);
    EXPECT_EQ(WavWriter::sampleAt(600 * kCyclesPerSecond), 28'800'000u);
    // One cycle before the boundary still belongs to the previous sample, so the index is rounded
    // down.
    EXPECT_EQ(WavWriter::sampleAt(600 * kCyclesPerSecond - 1), 28'799'999u);
    // Far beyond any run: no overflow.
    EXPECT_EQ(WavWriter::sampleAt(kCyclesPerSecond * 1'000'000'000LL), 48'000'000'000'000u);
}

TEST(WavWriter, WritesAMonoSixteenBitHeaderWithTheSizesFilledIn) {
    const std::string file = render({{0, kCyclesPerSecond, 2711}}, kCyclesPerSecond);
    ASSERT_EQ(file.size(), 44u + 96000u);
    EXPECT_EQ(file.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own 8 bytes: 44 - 8 = 36, plus 48000 samples of 2 bytes.
    EXPECT_EQ(readLe(file, 4, 4), 36u + 96000u);
    EXPECT_EQ(file.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(readLe(file, 16, 4), 16u);
    EXPECT_EQ(readLe(file, 20, 2), 1u);  // PCM
    EXPECT_EQ(readLe(file, 22, 2), 1u);  // mono
    EXPECT_EQ(readLe(file, 24, 4), 48000u);
    EXPECT_EQ(readLe(file, 28, 4), 96000u);
    EXPECT_EQ(readLe(file, 32, 2), 2u);
    EXPECT_EQ(readLe(file, 34, 2), 16u);
    EXPECT_EQ(file.substr(36, 4), "data");
    EXPECT_EQ(readLe(file, 40, 4), 96000u);
}

TEST(WavWriter, SplittingAStretchDoesNotBreakTheWave) {
    const Cycles end = 200 * kBaseTickCycles;
    std::vector<std::tuple<Cycles, Cycles, std::uint16_t>> pieces;
    // The wave's phase has to carry over from one piece to the next; restarting it at each call
    // would change the bytes. The last piece is cut off at the end time.
    for (Cycles t = 0; t < end; t += 777) pieces.emplace_back(t, std::min(t + 777, end), 2711);
    EXPECT_EQ(render(pieces, end), render({{0, end, 2711}}, end));
}

TEST(WavWriter, SilenceAndUnwritablePitchesAreZeroAndGapsAreFilled) {
    const Cycles second = kCyclesPerSecond;
    // Divisor 0, a pitch above half the sample rate, and an uncovered second.
    const auto samples = samplesOf(render({{0, second, 0}, {second, 2 * second, 30}}, 3 * second));
    // Three seconds at 48000 samples, though only two were added. Divisor 30 is about 39.8 kHz,
    // beyond the 24 kHz that this rate can carry.
    ASSERT_EQ(samples.size(), 144000u);
    for (const std::int16_t s : samples) ASSERT_EQ(s, 0);
}

// The frequency of a square wave from its zero crossings: half a period between two.
double measuredFrequency(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    std::vector<std::size_t> crossings;
    for (std::size_t i = from + 1; i < to; ++i) {
        // Steps to or from zero are the edges of silence, not half-waves, and are left out.
        if ((samples[i - 1] < 0) != (samples[i] < 0) && samples[i - 1] != 0 && samples[i] != 0) crossings.push_back(i);
    }
    // Three crossings span one full period, the least that is measured here.
    if (crossings.size() < 3) return 0;
    const double seconds = static_cast<double>(crossings.back() - crossings.front()) / WavWriter::kSampleRate;
    // n crossings enclose n - 1 half periods: 3 crossings make (3 - 1) / 2 = 1 period.
    return static_cast<double>(crossings.size() - 1) / 2 / seconds;
}

TEST_F(SpeakerTest, TheFanfareAsWrittenHasEveryNoteAtItsPitchAndLastsSevenHundredBaseTicks) {
    std::ostringstream out;
    WavWriter wav(out);
    // Must be set before the melody starts, or its first stretches would be missing from the file.
    host.setAudioObserver([&](Cycles from, Cycles to, std::uint16_t divisor) { wav.addStretch(from, to, divisor); });
    speaker.playMusic(kFanfare);
    playOut();
    ASSERT_EQ(host.now(), ticks(700));
    wav.finish(host.now());
    const double exactSamples = 700.0 * kBaseTickCycles * WavWriter::kSampleRate / kCyclesPerSecond;
    EXPECT_LE(std::abs(static_cast<double>(wav.sampleCount()) - exactSamples), 1.0);

    const auto samples = samplesOf(out.str());
    ASSERT_EQ(samples.size(), wav.sampleCount());
    const std::vector<double> pitches = {349, 392, 440, 494, 523, 392, 440, 494, 523, 587,
                                         440, 494, 523, 587, 659, 523, 587, 523, 587, 523};
    for (std::size_t n = 0; n < pitches.size(); ++n) {
        // Each note takes 35 base ticks, 31 of sound and 4 of gap, so note 2 starts at 35, falls
        // silent at 66 and ends at 70. Twenty of them make the 700.
        const std::size_t start = WavWriter::sampleAt(ticks(35 * static_cast<int>(n)));
        const std::size_t soundEnd = WavWriter::sampleAt(ticks(35 * static_cast<int>(n) + 31));
        const std::size_t gapEnd = WavWriter::sampleAt(ticks(35 * static_cast<int>(n) + 35));
        // The whole-number divisor shifts the pitch a little: 440 Hz gives 2711, which sounds at
        // 440.13 Hz. The 1% tolerance is far below a semitone, about 6%, so a neighbouring note
        // would fail.
        const double expected = 1193182.0 / std::floor(1193180.0 / pitches[n]);
        EXPECT_NEAR(measuredFrequency(samples, start, soundEnd), expected, expected / 100) << "note " << n + 1;
        EXPECT_NE(samples[start], 0) << "note " << n + 1 << " starts at once";
        EXPECT_NE(samples[soundEnd - 1], 0) << "note " << n + 1 << " sounds to its end";
        for (std::size_t i = soundEnd; i < gapEnd; ++i) ASSERT_EQ(samples[i], 0) << "gap of note " << n + 1;
    }
}

}  // namespace
}  // namespace bc
