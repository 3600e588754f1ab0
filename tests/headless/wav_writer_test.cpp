#include "hosts/headless/wav_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#include "game/game_sounds.h"
#include "tests/support/speaker_fixture.h"
#include "tests/support/signal_measures.h"

namespace bc {
namespace {

std::uint32_t readLe(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::vector<std::int16_t> samplesOf(const std::string& file) {
    std::vector<std::int16_t> samples((file.size() - 44) / 2);
    std::memcpy(samples.data(), file.data() + 44, samples.size() * 2);  // the test machines are little-endian
    return samples;
}

constexpr auto kTone = SoundEvent::Kind::Tone;
constexpr auto kStop = SoundEvent::Kind::Stop;
constexpr auto kBell = SoundEvent::Kind::Bell;

std::string render(const std::vector<SoundEvent>& events, Cycles end) {
    std::ostringstream out;
    WavWriter wav(out);
    for (const SoundEvent& event : events) wav.add(event);
    wav.finish(end);
    return out.str();
}

std::size_t sampleOf(Cycles at) { return static_cast<std::size_t>(sampleAt(at, WavWriter::kSampleRate)); }

TEST(SampleAt, IsExactOverALongRun) {
    EXPECT_EQ(sampleAt(0, 48'000), 0);
    EXPECT_EQ(sampleAt(kCyclesPerSecond, 48'000), 48000);
    EXPECT_EQ(sampleAt(600 * kCyclesPerSecond, 48'000), 28'800'000);
    EXPECT_EQ(sampleAt(600 * kCyclesPerSecond - 1, 48'000), 28'799'999);
    EXPECT_EQ(sampleAt(kBaseTickCycles, 48'000), 82);  // 82.38 samples
    // Far beyond any run: no overflow.
    EXPECT_EQ(sampleAt(kCyclesPerSecond * 1'000'000'000LL, 48'000), 48'000'000'000'000);
    EXPECT_EQ(sampleAt(kCyclesPerSecond * 100'000, 44'100), 4'410'000'000);
}

TEST(WavWriter, WritesAMonoSixteenBitHeaderWithTheSizesFilledIn) {
    const std::string file = render({{0, kTone, 2711}}, kCyclesPerSecond);
    ASSERT_EQ(file.size(), 44u + 96000u);
    EXPECT_EQ(file.substr(0, 4), "RIFF");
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

TEST(WavWriter, RepeatingAToneDoesNotBreakTheWave) {
    const Cycles end = 200 * kBaseTickCycles;
    std::vector<SoundEvent> repeated;
    for (Cycles t = 0; t < end; t += 777) repeated.push_back({t, kTone, 2711});
    EXPECT_EQ(render(repeated, end), render({{0, kTone, 2711}}, end));
}

TEST(WavWriter, SilenceAndUnplayablePitchesAreZeroAndTheTimeBeforeAndAfterIsFilled) {
    const Cycles second = kCyclesPerSecond;
    // A second before anything, a silent record, a pitch above half the sample rate, stopped playback.
    const auto samples = samplesOf(render({{second, kTone, 0}, {2 * second, kTone, 30}, {3 * second, kStop, 0}}, 4 * second));
    ASSERT_EQ(samples.size(), 192000u);
    for (const std::int16_t s : samples) ASSERT_EQ(s, 0);
}

TEST(WavWriter, HoldsTheBellAtItsMoment) {
    const Cycles at = kCyclesPerSecond / 2;
    const auto samples = samplesOf(render({{at, kBell, 0}}, kCyclesPerSecond));
    const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [](std::int16_t s) { return s != 0; });
    ASSERT_NE(first, samples.end());
    // (The square's first sample lies on its rising edge, halfway: 0.)
    EXPECT_LE(static_cast<std::size_t>(first - samples.begin()) - sampleOf(at), 1u);
    // A quarter of a second, then a millisecond's ramp.
    EXPECT_NEAR(static_cast<double>(samples.rend() - last - 1 - sampleOf(at)), 12'000 + 48, 4);
}

// The bell in the file rings at one level from its first edge to its ramp out.
TEST(WavWriter, HoldsTheBellAtItsSteadyLevelFromItsFirstEdge) {
    const auto samples = samplesOf(render({{kCyclesPerSecond / 10, kBell, 0}}, kCyclesPerSecond / 2));
    const auto magnitude = [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); };
    const std::size_t steadyFrom = sampleOf(kCyclesPerSecond / 10) + 2'400;  // past the ramp in
    const int steady = std::abs(*std::max_element(samples.begin() + static_cast<std::ptrdiff_t>(steadyFrom),
                                                  samples.begin() + static_cast<std::ptrdiff_t>(steadyFrom + 4'800), magnitude));
    EXPECT_GT(steady, 8'000);
    EXPECT_EQ(std::abs(*std::max_element(samples.begin(), samples.end(), magnitude)), steady);
}

// A sound's records keep their lengths in samples wherever between two
// samples it starts, so that two hosts that start it at different moments
// hold the same samples.
TEST(WavWriter, LaysEverySoundOutFromItsOwnStart) {
    const auto sound = [](Cycles start) {
        const Cycles end = start + 200 * kBaseTickCycles;
        const std::vector<SoundEvent> events = {{start, kTone, 2711}, {start + 66 * kBaseTickCycles, kTone, 0},
                                                {start + 154 * kBaseTickCycles, kTone, 5165}, {end, kStop, 0}};
        const auto samples = samplesOf(render(events, end + kCyclesPerSecond / 10));
        // The sound and its ramp out: 200 base ticks are 16,475.6 samples.
        const auto from = samples.begin() + static_cast<std::ptrdiff_t>(sampleOf(start));
        return std::vector<std::int16_t>(from, from + 16'475 + 100);
    };
    const std::vector<std::int16_t> first = sound(0);
    for (const Cycles start : {Cycles{1}, Cycles{13}, Cycles{kBaseTickCycles / 3}, Cycles{kCyclesPerSecond / 7}}) {
        EXPECT_EQ(sound(start), first) << "starting at " << start;
    }
}

// A record queued a little late in the window is timed from the boundary
// where playback ran out: the sound goes on as if it had never stopped.
TEST(WavWriter, ATonePlayedAtTheMomentPlaybackStoppedGoesOnWithTheSound) {
    // 0.6 of a sample in: the boundary 66 base ticks on falls a sample later
    // from the start of time than from the start of the sound.
    const Cycles start = 15;
    const Cycles boundary = start + 66 * kBaseTickCycles;
    const Cycles end = boundary + 49 * kBaseTickCycles;
    const std::string rejoined = render({{start, kTone, 5279}, {boundary, kStop, 0}, {boundary, kTone, 5165}, {end, kStop, 0}}, end + 4800);
    const std::string continued = render({{start, kTone, 5279}, {boundary, kTone, 5165}, {end, kStop, 0}}, end + 4800);
    EXPECT_EQ(rejoined, continued);
}

// The same signal the window plays: no harmonic above half the sample rate folds back into hearing.
TEST(WavWriter, HasTheWindowsBandLimitedSquare) {
    const std::uint16_t divisor = 200;  // 5966 Hz; its 7th harmonic would fold back to 6239 Hz
    const auto samples = samplesOf(render({{0, kTone, divisor}}, kCyclesPerSecond));
    std::vector<float> signal(samples.begin(), samples.end());
    const double hertz = static_cast<double>(kCyclesPerSecond) / divisor;
    const double fundamental = levelAt(signal, hertz, WavWriter::kSampleRate);
    EXPECT_LT(levelAt(signal, 48'000 - 7 * hertz, WavWriter::kSampleRate), fundamental / 40);
    const float peak = *std::max_element(signal.begin(), signal.end());
    EXPECT_NEAR(peak, WavWriter::amplitude() * 32767, 0.02 * 32767);
}

// The frequency of a square wave from its zero crossings: half a period between two.
double measuredFrequency(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    std::vector<std::size_t> crossings;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0) && samples[i - 1] != 0 && samples[i] != 0) crossings.push_back(i);
    }
    if (crossings.size() < 3) return 0;
    const double seconds = static_cast<double>(crossings.back() - crossings.front()) / WavWriter::kSampleRate;
    return static_cast<double>(crossings.size() - 1) / 2 / seconds;
}

TEST_F(SpeakerTest, TheFanfareAsWrittenHasEveryNoteAtItsPitchAndLastsSevenHundredBaseTicks) {
    std::ostringstream out;
    WavWriter wav(out);
    host.setSoundSink([&](const SoundEvent& event) { wav.add(event); });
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
        const std::size_t start = sampleOf(ticks(35 * static_cast<int>(n)));
        const std::size_t soundEnd = sampleOf(ticks(35 * static_cast<int>(n) + 31));
        const std::size_t gapEnd = sampleOf(ticks(35 * static_cast<int>(n) + 35));
        const double expected = 1193182.0 / std::floor(1193180.0 / pitches[n]);
        EXPECT_NEAR(measuredFrequency(samples, start, soundEnd), expected, expected / 100) << "note " << n + 1;
        EXPECT_TRUE(samples[start] != 0 || samples[start + 1] != 0) << "note " << n + 1 << " starts at once";
        EXPECT_TRUE(samples[soundEnd - 1] != 0 || samples[soundEnd - 2] != 0) << "note " << n + 1 << " sounds to its end";
        // The note ramps out over a millisecond into its gap.
        constexpr std::size_t kRamp = 48;
        for (std::size_t i = soundEnd + kRamp / 2; i < soundEnd + kRamp; ++i)
            ASSERT_LE(std::abs(samples[i]), WavWriter::amplitude() * 32767 / 2) << "ramp of note " << n + 1;
        for (std::size_t i = soundEnd + kRamp; i < gapEnd; ++i) ASSERT_EQ(samples[i], 0) << "gap of note " << n + 1;
    }
}

}  // namespace
}  // namespace bc
