/*
 * Opens an audio device and lets SDL's callback render published sound events into it. The game's
 * thread puts events on the timeline; the audio thread has the player render them for the clock's
 * current time. heard_ is set once the device is open and cleared before it closes, so events
 * published without a device are dropped.
 */
#include "hosts/sdl/speaker_output.h"

#include <algorithm>
#include <utility>

namespace bc {

SpeakerOutput::SpeakerOutput(const MonotonicClock& clock, const SpeakerSettings& settings, Tell tell)
    : clock_(clock), tell_(std::move(tell)), muted_(settings.mute) {
    // Opened muted too, so that the mute key can bring the sound back.
    if (openDevice(settings)) heard_.store(true);
}

SpeakerOutput::~SpeakerOutput() {
    // The callback uses player_ and timeline_, so the device must close before the members are
    // destroyed.
    closeDevice();
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SpeakerOutput::openDevice(const SpeakerSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        tell_(std::string("no sound (") + SDL_GetError() + "); the game plays on in silence");
        return false;
    }
    audioInitialised_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = static_cast<Uint16>(settings.bufferFrames);
    wanted.callback = &SpeakerOutput::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Any rate and buffer size the device prefers; SDL converts the format and channels.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        tell_(std::string("no sound (") + SDL_GetError() + "); the game plays on in silence");
        return false;
    }
    // SDL opens the device paused, so the callback cannot run before player_ exists.
    player_ = std::make_unique<TimelinePlayer>(timeline_, obtained.freq, toneAmplitude(settings.volume),
                                               obtained.samples);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SpeakerOutput::closeDevice() {
    heard_.store(false);
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SpeakerOutput::publish(const SoundEvent& event) {
    if (heard_.load()) timeline_.publish(event);
}

void SpeakerOutput::fill(void* self, Uint8* stream, int bytes) {
    auto& output = *static_cast<SpeakerOutput*>(self);
    float* samples = reinterpret_cast<float*>(stream);
    // Mono floats: 2048 bytes make a count of 512.
    const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(float);
    output.player_->fill(samples, count, output.clock_.now());
    // Muting overwrites what was rendered, so the player is called at the same pace either way.
    if (output.muted_.load(std::memory_order_relaxed)) std::fill(samples, samples + count, 0.0f);
}

void SpeakerOutput::deviceRemoved(SDL_AudioDeviceID device) {
    // After a close device_ is 0, so a repeated removal event tells nothing.
    if (device == 0 || device != device_) return;
    closeDevice();
    tell_("the sound device went away; the game plays on in silence");
}

}  // namespace bc
