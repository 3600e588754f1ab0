// Where the speaker is heard: an SDL audio device whose callback plays the
// tone queue, or, muted or without a device, the silent playback that keeps
// the same timing.  Opened for one run of the game.
#pragma once

#include <SDL.h>

#include <memory>
#include <ostream>

#include "host/host.h"
#include "host/sdl/silent_playback.h"
#include "host/sdl/speaker_signal.h"

namespace bc {

class SpeakerOutput {
public:
    // volume 0..100.  Problems are told on `errors` in one line.
    SpeakerOutput(ToneSource& tones, SilentPlayback& silent, bool mute, int volume, std::ostream& errors);
    ~SpeakerOutput();
    SpeakerOutput(const SpeakerOutput&) = delete;
    SpeakerOutput& operator=(const SpeakerOutput&) = delete;

    // Any thread.
    void ringBell();
    // The main thread, on SDL_AUDIODEVICEREMOVED: goes on in silence when
    // the device was ours.
    void deviceRemoved(SDL_AudioDeviceID device);

    static constexpr int kPreferredRate = 48'000;
    static constexpr int kBufferFrames = 512;

private:
    bool openDevice(int volume);
    void closeDevice();
    static void fill(void* self, Uint8* stream, int bytes);

    ToneSource& tones_;
    SilentPlayback& silent_;
    std::ostream& errors_;
    bool audioInitialised_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<SpeakerSignal> signal_;  // lives as long as this object
};

}  // namespace bc
