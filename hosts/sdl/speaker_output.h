// Where the speaker is heard.  Playback runs on the game's clock, in the
// host's waits; with an audio device, what it plays goes through a lock-free
// timeline to the device's callback, which renders it a fixed latency behind
// the clock.  Muted or without a device, playback keeps the same timing in
// silence.  Opened for one run of the game.
#pragma once

#include <SDL.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "hosts/sound_timeline/sound_event.h"
#include "hosts/sound_timeline/sound_timeline.h"
#include "hosts/sound_timeline/timeline_player.h"
#include "host/host.h"
#include "hosts/game_clock/monotonic_clock.h"

namespace bc {

struct SpeakerSettings {
    bool mute = false;
    int volume = 60;        // 0..100
    int bufferFrames = 512; // the device's buffer, asked for
};

class SpeakerOutput {
public:
    // Problems are told by `tell`, one line each.
    using Tell = std::function<void(const std::string&)>;
    SpeakerOutput(const MonotonicClock& clock, const SpeakerSettings& settings, Tell tell);
    ~SpeakerOutput();
    SpeakerOutput(const SpeakerOutput&) = delete;
    SpeakerOutput& operator=(const SpeakerOutput&) = delete;

    // The game's thread, the one producer: a change of what sounds, the bell included.
    void publish(const SoundEvent& event);
    // Silence on and off; playback keeps its timing either way.
    void setMuted(bool muted) { muted_.store(muted); }
    bool muted() const { return muted_.load(); }
    // The main thread, on SDL_AUDIODEVICEREMOVED: goes on in silence when
    // the device was ours.
    void deviceRemoved(SDL_AudioDeviceID device);

    static constexpr int kPreferredRate = 48'000;

private:
    bool openDevice(const SpeakerSettings& settings);
    void closeDevice();
    // The audio thread: takes no lock.
    static void fill(void* self, Uint8* stream, int bytes);

    const MonotonicClock& clock_;
    const Tell tell_;
    bool audioInitialised_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::atomic<bool> heard_{false};  // a device plays the timeline
    std::atomic<bool> muted_{false};  // the device plays silence
    SoundTimeline timeline_;
    std::unique_ptr<TimelinePlayer> player_;  // made when the device opens
};

}  // namespace bc
