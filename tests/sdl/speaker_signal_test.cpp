#include "host/sdl/speaker_signal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/headless/virtual_host.h"
#include "platform/sound/speaker.h"

namespace bc {
namespace {

// A tone source that plays one divisor for as long as it is asked, and notes
// the sample at which each base tick ends.
class SteadyTone : public ToneSource {
public:
    explicit SteadyTone(std::uint16_t divisor, const std::int64_t* sample = nullptr)
        : divisor_(divisor), sample_(sample) {}
    bool playbackActive() const override { return active; }
    std::uint16_t soundingDivisor() const override { return active ? divisor_ : 0; }
    void elapseBaseTick() override {
        if (sample_ != nullptr) tickSamples.push_back(*sample_);
    }

    bool active = true;
    std::vector<std::int64_t> tickSamples;

private:
    std::uint16_t divisor_;
    const std::int64_t* sample_;
};

constexpr float kAmplitude = 0.25f;

std::vector<float> renderSamples(SpeakerSignal& signal, std::size_t count) {
    std::vector<float> samples(count);
    // In buffers of an odd size, so that boundaries fall anywhere in them.
    for (std::size_t at = 0; at < count; at += 509) signal.render(samples.data() + at, std::min<std::size_t>(509, count - at));
    return samples;
}

// Hertz from the rising zero crossings between `from` and the end.
double measuredPitch(const std::vector<float>& samples, std::size_t from, int rate) {
    std::size_t first = 0;
    std::size_t last = 0;
    int crossings = 0;
    for (std::size_t i = from + 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

// The level of one frequency in the samples (Hann window, so that a strong
// tone nearby does not leak into it).
double levelAt(const std::vector<float>& samples, double hertz, int rate) {
    const double pi = std::acos(-1.0);
    double re = 0;
    double im = 0;
    const auto n = static_cast<double>(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * pi * static_cast<double>(i) / n);
        const double angle = 2 * pi * hertz * static_cast<double>(i) / rate;
        re += samples[i] * window * std::cos(angle);
        im -= samples[i] * window * std::sin(angle);
    }
    return std::hypot(re, im) / n;
}

TEST(BaseTickBoundary, IsExactOverAnyLength) {
    // 1,193,182 base ticks are 2048 seconds.
    EXPECT_EQ(baseTickBoundary(1'193'182, 48'000), 2048 * 48'000);
    EXPECT_EQ(baseTickBoundary(1'193'182LL * 100'000, 44'100), 2048LL * 44'100 * 100'000);
    EXPECT_EQ(baseTickBoundary(1, 48'000), 82);  // 82.38 samples
    EXPECT_EQ(baseTickBoundary(0, 48'000), 0);
}

class SampleClock : public testing::TestWithParam<int> {};

TEST_P(SampleClock, EndsEachBaseTickAtItsExactSample) {
    const int rate = GetParam();
    std::int64_t sample = 0;
    SteadyTone tones(2712, &sample);
    SpeakerSignal signal(tones, rate, kAmplitude);
    float out = 0;
    // One sample at a time for a minute of sound, so the tick's sample is known exactly.
    for (; sample < std::int64_t{60} * rate; ++sample) signal.render(&out, 1);
    // Playback found at the boundary of sample 0 is timed from there; tick n ends at boundary n.
    ASSERT_GT(tones.tickSamples.size(), 34'000u);
    for (std::size_t n = 1; n <= tones.tickSamples.size(); ++n) {
        ASSERT_EQ(tones.tickSamples[n - 1], baseTickBoundary(static_cast<std::int64_t>(n), rate)) << "tick " << n;
    }
    EXPECT_EQ(baseTickBoundary(static_cast<std::int64_t>(tones.tickSamples.size()) + 1, rate) >= 60 * rate, true);
}

INSTANTIATE_TEST_SUITE_P(Rates, SampleClock, testing::Values(48'000, 44'100, 22'050, 96'000));

struct PitchCase {
    std::uint16_t divisor;
    int rate;
};

class TonePitch : public testing::TestWithParam<PitchCase> {};

TEST_P(TonePitch, IsTheTimersFrequencyWithinOnePercent) {
    const auto [divisor, rate] = GetParam();
    SteadyTone tones(divisor);
    SpeakerSignal signal(tones, rate, kAmplitude);
    const std::vector<float> samples = renderSamples(signal, static_cast<std::size_t>(rate));
    const double expected = static_cast<double>(kCyclesPerSecond) / divisor;
    EXPECT_NEAR(measuredPitch(samples, static_cast<std::size_t>(rate / 100), rate), expected, expected / 100);
    const float peak = *std::max_element(samples.begin(), samples.end());
    EXPECT_LE(peak, kAmplitude * 1.01f);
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
    SteadyTone tones(divisor);
    SpeakerSignal signal(tones, 48'000, kAmplitude);
    const std::vector<float> samples = renderSamples(signal, 48'000);
    const double fundamental = levelAt(samples, hertz, 48'000);
    // Left as they are, the folded harmonic would stand at 1/7 of the fundamental.
    EXPECT_LT(levelAt(samples, 48'000 - 7 * hertz, 48'000), fundamental / 40);
    EXPECT_LT(levelAt(samples, 9 * hertz - 48'000, 48'000), fundamental / 40);
}

TEST(TonePitch, HasNoDirectCurrent) {
    SteadyTone tones(2712);
    SpeakerSignal signal(tones, 48'000, kAmplitude);
    const std::vector<float> samples = renderSamples(signal, 48'000);
    double sum = 0;
    for (const float s : samples) sum += s;
    EXPECT_LT(std::abs(sum / samples.size()), kAmplitude / 200);
}

class InaudibleDivisor : public testing::TestWithParam<std::uint16_t> {};

TEST_P(InaudibleDivisor, IsSilence) {
    SteadyTone tones(GetParam());
    SpeakerSignal signal(tones, 48'000, kAmplitude);
    const std::vector<float> samples = renderSamples(signal, 4800);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0; }));
}

// 0 is a silent record; 18 and 36 come from frequencies 0 and 32767; 59 is 20.2 kHz.
INSTANTIATE_TEST_SUITE_P(Divisors, InaudibleDivisor, testing::Values(0, 18, 36, 59));

TEST(ToneEnvelope, RampsInAndOutWithoutAClick) {
    SteadyTone tones(2712);
    tones.active = false;
    SpeakerSignal signal(tones, 48'000, kAmplitude);
    renderSamples(signal, 1000);
    tones.active = true;
    std::vector<float> samples = renderSamples(signal, 4800);
    const auto onset = std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0; });
    ASSERT_NE(onset, samples.end());
    for (int i = 0; i < 4; ++i) EXPECT_LT(std::abs(onset[i]), kAmplitude / 8) << "sample " << i << " of the onset";
    tones.active = false;
    samples = renderSamples(signal, 4800);
    const auto end = std::find_if(samples.begin(), samples.end(), [](float s) { return s == 0; });
    ASSERT_NE(end, samples.end());
    ASSERT_GE(end - samples.begin(), 4);
    for (int i = 1; i <= 4; ++i) EXPECT_LT(std::abs(end[-i]), kAmplitude / 8) << "sample " << i << " before the end";
}

TEST(SpeakerSignal, PlaysTheSpeakersRecordsForTheirBaseTicks) {
    VirtualHost host;
    Speaker speaker(host);
    speaker.playTone(440, 2);  // 66 base ticks
    SpeakerSignal signal(speaker, 48'000, kAmplitude);
    const std::vector<float> samples = renderSamples(signal, 48'000);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [](float s) { return s != 0; });
    const std::int64_t lastSounding = samples.rend() - last - 1;
    // The tone sounds from boundary 0 to boundary 66, then ramps out over a millisecond.
    EXPECT_GE(lastSounding, baseTickBoundary(66, 48'000));
    EXPECT_LE(lastSounding, baseTickBoundary(66, 48'000) + 48);
    EXPECT_FALSE(speaker.playbackActive());
    EXPECT_NEAR(measuredPitch({samples.begin(), samples.begin() + 5000}, 100, 48'000), 440, 4.4);
}

TEST(SpeakerSignal, RingsTheBellForAQuarterSecond) {
    SteadyTone tones(0);
    tones.active = false;
    SpeakerSignal signal(tones, 48'000, kAmplitude);
    signal.ringBell();
    const std::vector<float> samples = renderSamples(signal, 24'000);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [](float s) { return s != 0; });
    const std::int64_t lastSounding = samples.rend() - last - 1;
    EXPECT_NEAR(lastSounding, 12'000, 60);
    EXPECT_NEAR(measuredPitch({samples.begin(), samples.begin() + 11'000}, 0, 48'000), 800, 8);
}

TEST(ToneAmplitude, GrowsWithTheVolumeFromSilence) {
    EXPECT_EQ(toneAmplitude(0), 0);
    EXPECT_GT(toneAmplitude(60), toneAmplitude(30));
    EXPECT_LE(toneAmplitude(100), 0.5f);
    EXPECT_EQ(toneAmplitude(250), toneAmplitude(100));
    EXPECT_EQ(toneAmplitude(-5), 0);
}

}  // namespace
}  // namespace bc
