/*
 * Gives the tone queue one consumer at a time: the device callback, which pulls samples from
 * signal_, or the silent playback when muted, when opening fails or once the device is removed.
 */
#include "host/sdl/speaker_output.h"

namespace bc {

SpeakerOutput::SpeakerOutput(ToneSource& tones, SilentPlayback& silent, bool mute, int volume,
                             std::ostream& errors)
    : tones_(tones), silent_(silent), errors_(errors) {
    if (mute || !openDevice(volume)) silent_.start(tones_);
}

SpeakerOutput::~SpeakerOutput() {
    // Closing waits for a running callback to end, so signal_ can be destroyed afterwards.
    closeDevice();
    silent_.stop();
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SpeakerOutput::openDevice(int volume) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        errors_ << "bible-circuit: no sound (" << SDL_GetError() << "); the game plays on in silence\n";
        return false;
    }
    // Set before the device is opened, so the destructor also balances the subsystem when opening
    // fails.
    audioInitialised_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &SpeakerOutput::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Any rate the device prefers; SDL converts the format, channels and buffer size.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        errors_ << "bible-circuit: no sound (" << SDL_GetError() << "); the game plays on in silence\n";
        return false;
    }
    // The device opens paused, so signal_ exists, built for the rate obtained, before the first
    // callback uses it.
    signal_ = std::make_unique<SpeakerSignal>(tones_, obtained.freq, toneAmplitude(volume));
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SpeakerOutput::closeDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SpeakerOutput::fill(void* self, Uint8* stream, int bytes) {
    auto& output = *static_cast<SpeakerOutput*>(self);
    // Mono floats of 4 bytes: 2048 bytes are 512 samples.
    output.signal_->render(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

void SpeakerOutput::ringBell() {
    if (signal_) signal_->ringBell();
}

void SpeakerOutput::deviceRemoved(SDL_AudioDeviceID device) {
    // device_ is 0 without an open device, so an id of 0 must not count as a match.
    if (device == 0 || device != device_) return;
    // Closed first, so that two threads do not both take ticks from the queue.
    closeDevice();
    errors_ << "bible-circuit: the sound device went away; the game plays on in silence\n";
    silent_.start(tones_);
}

}  // namespace bc
