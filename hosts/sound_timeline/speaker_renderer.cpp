#include "hosts/sound_timeline/speaker_renderer.h"

#include <algorithm>

namespace bc {

double playableFrequency(std::uint16_t divisor, int sampleRateHz) {
    if (divisor == 0) return 0;
    const double hertz = static_cast<double>(kCyclesPerSecond) / divisor;
    return hertz > 0.45 * sampleRateHz ? 0 : hertz;
}

float toneAmplitude(int volume) {
    // A square wave is loud: full volume peaks at 0.4 of full scale.
    const float level = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
    return 0.4f * level * level;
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

SquareVoice::SquareVoice(int sampleRateHz)
    : rate_(sampleRateHz), gainStep_(1.0f / std::max(1, sampleRateHz / 1000)) {}

void SquareVoice::setFrequency(double hertz) {
    if (hertz > 0) {
        if (quiet()) phase_ = 0;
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
    // The falling edge's phase, wrapped by the same test that chose the
    // level: a phase just below 0.5 gives a sum that rounds up to 1, which
    // is still the edge ahead (its correction +1), never the edge just
    // passed (-1), which would double the level for a sample.
    const double falling = phase_ < 0.5 ? phase_ + 0.5 : phase_ - 0.5;
    value -= edgeCorrection(falling, increment_);
    phase_ += increment_;
    if (phase_ >= 1) phase_ -= 1;
    return static_cast<float>(value) * gain_;
}

SpeakerRenderer::SpeakerRenderer(int sampleRateHz, float amplitude)
    : rate_(sampleRateHz), amplitude_(amplitude), tone_(sampleRateHz), bell_(sampleRateHz) {}

std::int64_t SpeakerRenderer::sampleOf(const SoundEvent& event) const {
    if (!playing_ && event.at != stoppedAt_) return sampleAt(event.at, rate_);
    return soundStartSample_ + sampleAt(event.at - soundStart_, rate_);
}

void SpeakerRenderer::apply(const SoundEvent& event) {
    switch (event.kind) {
    case SoundEvent::Kind::Tone:
        if (!playing_ && event.at != stoppedAt_) {
            soundStart_ = event.at;
            soundStartSample_ = sampleAt(event.at, rate_);
        }
        playing_ = true;
        tone_.setFrequency(playableFrequency(event.divisor, rate_));
        return;
    case SoundEvent::Kind::Stop:
        playing_ = false;
        stoppedAt_ = event.at;
        tone_.setFrequency(0);
        return;
    case SoundEvent::Kind::Bell:
        bellSamplesLeft_ = static_cast<std::int64_t>(kBellSeconds * rate_);
        bell_.setFrequency(kBellHertz);
        return;
    }
}

void SpeakerRenderer::render(float* out, std::size_t count) {
    if (bellSamplesLeft_ == 0 && tone_.quiet() && bell_.quiet()) {
        std::fill(out, out + count, 0.0f);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (bellSamplesLeft_ > 0 && --bellSamplesLeft_ == 0) bell_.setFrequency(0);
        // The bell rarely meets a tone (it waits for the queue); where it does, the sum is clipped.
        out[i] = amplitude_ * std::clamp(tone_.next() + kBellLevel * bell_.next(), -1.0f, 1.0f);
    }
}

bool SpeakerRenderer::idle() const { return !playing_ && bellSamplesLeft_ == 0 && tone_.quiet() && bell_.quiet(); }

}  // namespace bc
