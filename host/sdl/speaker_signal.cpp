#include "host/sdl/speaker_signal.h"

#include <algorithm>

namespace bc {

std::int64_t baseTickBoundary(std::int64_t tick, int sampleRate) {
    return static_cast<std::int64_t>(static_cast<__int128>(tick) * kBaseTickCycles * sampleRate /
                                     kCyclesPerSecond);
}

float toneAmplitude(int volume) {
    // A square wave is loud: full volume peaks at 0.4 of full scale.
    const float level = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
    return 0.4f * level * level;
}

std::uint16_t PlaybackFollower::boundary() {
    if (following_) tones_.elapseBaseTick();
    following_ = tones_.playbackActive();
    return following_ ? tones_.soundingDivisor() : 0;
}

double audibleFrequency(std::uint16_t divisor, int sampleRate) {
    if (divisor == 0) return 0;
    const double hertz = static_cast<double>(kCyclesPerSecond) / divisor;
    // Above 20 kHz nobody hears it; near half the sample rate it cannot be
    // played without folding back as a lower, audible tone.
    constexpr double kHighestHeard = 20'000;
    return hertz > kHighestHeard || hertz > 0.45 * sampleRate ? 0 : hertz;
}

namespace {

// The bell a little softer than the tones: it sounds for every refused key.
constexpr float kBellLevel = 0.7f;

// The PolyBLEP correction of one edge at phase t (0..1) of a wave moving by
// dt a sample: spreads the step over the two samples round it.
double edgeCorrection(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

SquareVoice::SquareVoice(int sampleRate)
    : rate_(sampleRate), gainStep_(1.0f / std::max(1, sampleRate / 1000)) {}

void SquareVoice::setFrequency(double hertz) {
    if (hertz > 0) {
        increment_ = hertz / rate_;
        target_ = 1;
    } else {
        target_ = 0;
    }
}

float SquareVoice::next() {
    if (gain_ < target_) gain_ = std::min(target_, gain_ + gainStep_);
    if (gain_ > target_) gain_ = std::max(target_, gain_ - gainStep_);
    if (gain_ == 0) return 0;
    double value = phase_ < 0.5 ? 1 : -1;
    value += edgeCorrection(phase_, increment_);
    double falling = phase_ + 0.5;
    if (falling >= 1) falling -= 1;
    value -= edgeCorrection(falling, increment_);
    phase_ += increment_;
    if (phase_ >= 1) phase_ -= 1;
    return static_cast<float>(value) * gain_;
}

SpeakerSignal::SpeakerSignal(ToneSource& tones, int sampleRate, float amplitude)
    : follower_(tones), rate_(sampleRate), amplitude_(amplitude), tone_(sampleRate), bell_(sampleRate) {}

void SpeakerSignal::render(float* out, std::size_t count) {
    const unsigned rung = bellsRung_.load(std::memory_order_relaxed);
    if (rung != bellsStarted_) {
        bellsStarted_ = rung;
        bellSamplesLeft_ = static_cast<std::int64_t>(kBellSeconds * rate_);
        bell_.setFrequency(kBellHertz);
    }
    for (std::size_t i = 0; i < count; ++i, ++sample_) {
        if (sample_ == nextBoundary_) {
            tone_.setFrequency(audibleFrequency(follower_.boundary(), rate_));
            nextBoundary_ = baseTickBoundary(++nextTick_, rate_);
        }
        if (bellSamplesLeft_ > 0 && --bellSamplesLeft_ == 0) bell_.setFrequency(0);
        // The bell rarely meets a tone (it waits for the queue); where it does, the sum is clipped.
        out[i] = amplitude_ * std::clamp(tone_.next() + kBellLevel * bell_.next(), -1.0f, 1.0f);
    }
}

}  // namespace bc
