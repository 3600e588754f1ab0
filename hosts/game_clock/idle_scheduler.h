// The game's clock, the same in every host.
//
// Time moves only while the game waits, straight from one thing that can
// happen to the next: the wait's deadline, a base tick of sound playback, or
// the next input (a key press, a scripted line) falling due.  The game's own
// work takes no time on this clock.  The headless host lets each moment come
// at once; the window and the page let it come when the real clock reaches
// it.  So a run is the same on all three, given the same inputs at the same
// moments, and every key press is taken at a moment that a script can name.
//
// Everything here runs on the game's thread, Inputs included: a host whose
// inputs come on another thread (the window's events) hands them over to
// nextInputAt and takeInput under a lock of its own.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "hosts/sound_timeline/playback_follower.h"
#include "host/host.h"

namespace bc {

class KeyRecording;

class IdleScheduler {
public:
    // Where the inputs come from (a script, a window, a page) and how time passes.
    class Inputs {
    public:
        virtual ~Inputs() = default;
        // When the next input falls due; kNoDeadline while none is known.
        virtual Cycles nextInputAt() const = 0;
        // Carries out the input that is due.
        virtual void takeInput() = 0;
        // Nothing falls due before `target` (kNoDeadline: nothing is known to
        // come): lets time reach it, or an earlier moment at which an input
        // arrived, and returns the moment reached (not before `now`).  May
        // throw ProgramEnd.
        virtual Cycles letTimePass(Cycles now, Cycles target, Host::WaitKind kind) = 0;
    };

    IdleScheduler(Host& host, Inputs& inputs) : host_(host), inputs_(inputs) {}

    Cycles now() const { return now_; }
    void attachKeys(KeySink* keys) { keys_ = keys; }
    // Playback of the tone queue on this clock; the sink is told every
    // change of what sounds (it may be empty).
    void attachTones(ToneSource* tones, PlaybackFollower::Sink sink);
    void addRecording(KeyRecording* recording) { recordings_.push_back(recording); }

    // Host::waitUntil.
    void waitUntil(const std::function<bool()>& condition, Cycles deadline, Host::WaitKind kind);
    // A key press now: traced, recorded, and given to the keyboard.
    void pressKey(const KeyPress& press, std::string_view name);
    // Lets time run on to `target`, playing what sounds meanwhile.
    void advanceTo(Cycles target);

private:
    void followPlayback();
    Cycles nextPlaybackTick() const { return playback_ ? playback_->nextBoundary() : kNoDeadline; }

    Host& host_;
    Inputs& inputs_;
    // Written by the game's thread; the window's main thread reads it for the
    // lines it traces itself (the mute key) and once the game has ended.
    std::atomic<Cycles> now_{0};
    KeySink* keys_ = nullptr;
    std::optional<PlaybackFollower> playback_;
    std::vector<KeyRecording*> recordings_;
};

}  // namespace bc
