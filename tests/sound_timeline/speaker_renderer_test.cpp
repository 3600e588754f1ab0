/*
 * Renders single tones and bells into sample buffers and measures the result: pitch, peak level,
 * folded harmonics, mean value, and the ramps at both ends of a sound. Each check builds a
 * renderer, hands it events through apply, and pulls samples through render. The renderer keeps
 * its state between calls, so successive renders continue one stream and an event applied between
 * them takes effect at the next sample. The idle state is checked alongside, since it differs for
 * silence that is still being played and for no playback at all.
 */
#include "hosts/sound_timeline/speaker_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/signal_measures.h"

namespace bc {
namespace {

constexpr float kAmplitude = 0.25f;
constexpr auto kTone = SoundEvent::Kind::Tone;

// Continues from wherever the renderer stands. The last buffer takes the remainder: a count of
// 1,000 is rendered as 509 and then 491 samples.
std::vector<float> renderSamples(SpeakerRenderer& renderer, std::size_t count) {
    std::vector<float> samples(count);
    // In buffers of an odd size, so that nothing hangs on a buffer's edge.
    for (std::size_t at = 0; at < count; at += 509) renderer.render(samples.data() + at, std::min<std::size_t>(509, count - at));
    return samples;
}

// The renderer is new for each call, so the samples begin with the tone's ramp up from silence.
std::vector<float> steadyTone(std::uint16_t divisor, int rate, std::size_t count) {
    SpeakerRenderer renderer(rate, kAmplitude);
    renderer.apply({0, kTone, divisor});
    return renderSamples(renderer, count);
}

struct PitchCase {
    std::uint16_t divisor;
    int rate;
};

class TonePitch : public testing::TestWithParam<PitchCase> {};

TEST_P(TonePitch, IsTheTimersFrequencyWithinOnePercent) {
    const auto [divisor, rate] = GetParam();
    const std::vector<float> samples = steadyTone(divisor, rate, static_cast<std::size_t>(rate));
    const double expected = static_cast<double>(kCyclesPerSecond) / divisor;
    // The hundredth of the rate is ten milliseconds of samples, 480 at 48 kHz, against a ramp of
    // about one millisecond.
    EXPECT_NEAR(measuredPitch(samples, static_cast<std::size_t>(rate / 100), rate), expected, expected / 100);
    const float peak = *std::max_element(samples.begin(), samples.end());
    EXPECT_LE(peak, kAmplitude * 1.01f);
    // The lower bound keeps a tone of the right pitch but too faint from passing: with an
    // amplitude of 0.25 the peak must reach 0.225.
    EXPECT_GE(peak, kAmplitude * 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Divisors, TonePitch,
                         testing::Values(PitchCase{19'886, 48'000},  // 60 Hz
                                         PitchCase{2712, 48'000},    // 440 Hz
                                         PitchCase{2281, 44'100},    // the fanfare's F, 523 Hz
                                         PitchCase{5279, 48'000},    // the roll sound's 226 Hz
                                         PitchCase{240, 48'000},     // 4972 Hz
                                         PitchCase{100, 48'000}));   // 11.9 kHz

TEST(TonePitch, DoesNotFoldHighHarmonicsBackIntoHearing) {
    // 5966 Hz at 48 kHz: its 7th harmonic, 41.8 kHz, would fold back to 6239 Hz.
    const std::uint16_t divisor = 200;
    const double hertz = static_cast<double>(kCyclesPerSecond) / divisor;
    const std::vector<float> samples = steadyTone(divisor, 48'000, 48'000);
    const double fundamental = levelAt(samples, hertz, 48'000);
    // Left as they are, the folded harmonic would stand at 1/7 of the fundamental.
    EXPECT_LT(levelAt(samples, 48'000 - 7 * hertz, 48'000), fundamental / 40);
    // The 9th harmonic, 53.7 kHz, would fold to about 5,693 Hz, at 1/9 of the fundamental if
    // nothing held it down.
    EXPECT_LT(levelAt(samples, 9 * hertz - 48'000, 48'000), fundamental / 40);
}

TEST(TonePitch, HasNoDirectCurrent) {
    const std::vector<float> samples = steadyTone(2712, 48'000, 48'000);
    double sum = 0;
    for (const float s : samples) sum += s;
    // The limit is 0.00125. A wave switching between 0 and the amplitude, instead of swinging
    // evenly about zero, would average about 0.125, a hundred times as much.
    EXPECT_LT(std::abs(sum / samples.size()), kAmplitude / 200);
}

class UnplayableTone : public testing::TestWithParam<PitchCase> {};

// Whether a divisor is playable depends on the rate too: 100 gives 11.9 kHz, which sounds at 48
// kHz but must be silent at 22,050 Hz. The samples must be exactly zero, not merely faint.
TEST_P(UnplayableTone, IsSilence) {
    const auto [divisor, rate] = GetParam();
    const std::vector<float> samples = steadyTone(divisor, rate, 4800);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0; }));
}

// 0 is a silent record (the speaker sends it for every pitch above hearing);
// the others lie too close to half the sample rate to be played.
INSTANTIATE_TEST_SUITE_P(Divisors, UnplayableTone,
                         testing::Values(PitchCase{0, 48'000}, PitchCase{55, 48'000}, PitchCase{100, 22'050}));

TEST(ToneEnvelope, RampsInAndOutWithoutAClick) {
    SpeakerRenderer renderer(48'000, kAmplitude);
    renderSamples(renderer, 1000);
    renderer.apply({0, kTone, 2712});
    std::vector<float> samples = renderSamples(renderer, 4800);
    const auto onset = std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0; });
    // The tone must start at once; one zero sample is allowed, as a ramp may begin at zero.
    ASSERT_LE(onset - samples.begin(), 1);
    // An eighth of the amplitude is 0.03125, so a wave that jumped straight to its full 0.25 would
    // fail on its first sample.
    for (int i = 0; i < 4; ++i) EXPECT_LT(std::abs(onset[i]), kAmplitude / 8) << "sample " << i << " of the onset";
    renderer.apply({0, SoundEvent::Kind::Stop, 0});
    EXPECT_FALSE(renderer.idle());  // still ramping out
    samples = renderSamples(renderer, 4800);
    // The first exact zero marks the end, which works because a sounding tone has no zero samples.
    const auto end = std::find_if(samples.begin(), samples.end(), [](float s) { return s == 0; });
    ASSERT_NE(end, samples.end());
    // The loop below reads back as far as end[-4], so at least four samples must come before the
    // end.
    ASSERT_GE(end - samples.begin(), 4);
    // 48 samples are one millisecond at 48 kHz, the longest the ramp out may take.
    EXPECT_LE(end - samples.begin(), 48);
    for (int i = 1; i <= 4; ++i) EXPECT_LT(std::abs(end[-i]), kAmplitude / 8) << "sample " << i << " before the end";
    EXPECT_TRUE(renderer.idle());
}

TEST(SpeakerRenderer, ASilentRecordKeepsPlaybackGoing) {
    SpeakerRenderer renderer(48'000, kAmplitude);
    EXPECT_TRUE(renderer.idle());
    // Divisor 0 renders zeros yet counts as playing, so idle cannot be judged from the samples
    // alone.
    renderer.apply({0, kTone, 0});
    renderSamples(renderer, 4800);
    EXPECT_FALSE(renderer.idle());
    renderer.apply({0, SoundEvent::Kind::Stop, 0});
    // With no level to ramp down, Stop takes effect without another render, unlike after an
    // audible tone.
    EXPECT_TRUE(renderer.idle());
}

TEST(SpeakerRenderer, RingsTheBellForAQuarterSecond) {
    SpeakerRenderer renderer(48'000, kAmplitude);
    renderer.apply({0, SoundEvent::Kind::Bell, 0});
    // Half a second is twice the bell's length, so its end lies well inside the samples.
    const std::vector<float> samples = renderSamples(renderer, 24'000);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [](float s) { return s != 0; });
    // The distance from a reverse iterator to rend is one more than its index, hence the
    // subtraction. If nothing sounded at all this gives -1, and the next check fails.
    const std::int64_t lastSounding = samples.rend() - last - 1;
    EXPECT_NEAR(lastSounding, 12'000, 60);
    // Stopping at 11,000 keeps the bell's ramp out, near sample 12,000, away from the pitch
    // measurement.
    EXPECT_NEAR(measuredPitch(std::vector<float>(samples.begin(), samples.begin() + 11'000), 0, 48'000), 800, 8);
    // The bell ends by itself; no Stop was applied.
    EXPECT_TRUE(renderer.idle());
}

// No sample of a sound rises above the level it holds once it has ramped
// in: not on the first edge after silence, nor on any later one.
struct LevelCase {
    const char* name;
    SoundEvent::Kind kind;
    std::uint16_t divisor;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }
};

class SteadyLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(SteadyLevel, IsNeverExceeded) {
    SpeakerRenderer renderer(48'000, kAmplitude);
    renderSamples(renderer, 100);
    renderer.apply({0, GetParam().kind, GetParam().divisor});
    const std::vector<float> samples = renderSamples(renderer, 12'000);  // the bell's quarter second
    // The largest magnitude in the half-open range from..to, so negative peaks count as much as
    // positive ones.
    const auto level = [&](std::size_t from, std::size_t to) {
        float peak = 0;
        for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(samples[i]));
        return peak;
    };
    // Past the millisecond's ramp.
    const float steady = level(2'400, samples.size());
    // Without this a silent render would pass, since every sample would equal a steady level of 0.
    ASSERT_GT(steady, kAmplitude / 2);
    // Samples from 2,400 on already went into the steady level, so an overshoot shows up among the
    // first 2,400, the opening 50 ms.
    for (std::size_t i = 0; i < samples.size(); ++i) ASSERT_LE(std::abs(samples[i]), steady) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Sounds, SteadyLevel,
                         testing::Values(LevelCase{"Bell", SoundEvent::Kind::Bell, 0},
                                         // The fanfare's F, C and E, the roll sound's first and last tone.
                                         LevelCase{"F349", kTone, 3418}, LevelCase{"C523", kTone, 2281},
                                         LevelCase{"E659", kTone, 1810}, LevelCase{"Roll226", kTone, 5279},
                                         LevelCase{"Roll241", kTone, 4950}),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST(SteadyLevel, IsNeverExceededByAnyPitchOfTheTimer) {
    // Every 37th divisor from 60 Hz to 12 kHz.
    for (std::uint32_t divisor = 100; divisor <= 19'886; divisor += 37) {
        // A new renderer for each divisor makes every pitch start from silence, where the first
        // edge could overshoot.
        SpeakerRenderer renderer(48'000, kAmplitude);
        renderer.apply({0, kTone, static_cast<std::uint16_t>(divisor)});
        const std::vector<float> samples = renderSamples(renderer, 9'600);
        // Comparing by magnitude finds the furthest swing either way, but the value returned keeps
        // its sign, so the check takes its absolute value again.
        const float peak = *std::max_element(samples.begin(), samples.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
        ASSERT_LE(std::abs(peak), kAmplitude) << "divisor " << divisor;
    }
}

// Volumes outside 0 to 100 are clamped: 250 gives the same amplitude as 100, and -5 the same as 0.
// Even the loudest setting stays within half of full scale.
TEST(ToneAmplitude, GrowsWithTheVolumeFromSilence) {
    EXPECT_EQ(toneAmplitude(0), 0);
    EXPECT_GT(toneAmplitude(60), toneAmplitude(30));
    EXPECT_LE(toneAmplitude(100), 0.5f);
    EXPECT_EQ(toneAmplitude(250), toneAmplitude(100));
    EXPECT_EQ(toneAmplitude(-5), 0);
}

}  // namespace
}  // namespace bc
