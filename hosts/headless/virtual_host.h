// A host in virtual time: the scheduler of the headless host, and the host
// the unit tests run the devices on.
//
// Time starts at 0 and moves only while the game waits, straight to the next
// thing that can happen: the wait's deadline, a base tick of sound playback,
// or the end of a scripted wait.  Scripted actions (key presses, waits,
// callbacks such as snapshots) run in order, each at a moment when the game
// is idle.  Everything runs on the game's own thread; nothing sleeps.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <ostream>
#include <string>

#include "hosts/sound_timeline/playback_follower.h"
#include "host/host.h"
#include "hosts/game_clock/idle_scheduler.h"

namespace bc {

class VirtualHost : public Host, private IdleScheduler::Inputs {
public:
    explicit VirtualHost(TimeOfDay startTime = {});

    void attachKeys(KeySink* keys) { scheduler_.attachKeys(keys); }
    void attachTones(ToneSource* tones);
    // Trace lines ("12.345 event fields") go here; none when unset.
    void setTraceStream(std::ostream* trace) { traceStream_ = trace; }
    // Is told every change of what the speaker sounds, the bell included,
    // in order (for the WAV writer).
    void setSoundSink(PlaybackFollower::Sink sink) { soundSink_ = std::move(sink); }
    // Every key press from now on is written to it as well.
    void addRecording(KeyRecording* recording) { scheduler_.addRecording(recording); }

    // Scripted actions, run in order while the game is idle.
    void pressKey(const KeyPress& press, std::string keyName);
    // Gives the next key of a run of presses and its name, or false after
    // the last.
    using KeyRun = std::function<bool(KeyPress& press, std::string& keyName)>;
    // Presses the keys of the run, one at each idle moment: a long run is
    // asked for its keys only as they are pressed, not held as presses.
    void pressKeys(KeyRun keys);
    void passTime(Cycles duration);
    void call(std::function<void()> action);
    // Asked for more whenever the actions queued have all been taken: it
    // queues the next (by the calls above) and returns true, or returns
    // false once there are no more.  So a long script is never held as
    // actions.
    void followScript(std::function<bool()> queueMore);
    // No action is left, and the last scripted wait has run out.
    bool scriptDone() const { return actions_.empty() && holdUntil_ <= now(); }

    // Host
    Cycles now() const override { return scheduler_.now(); }
    TimeOfDay startTimeOfDay() const override { return startTime_; }
    void waitUntil(const std::function<bool()>& condition, Cycles deadline, WaitKind kind) override {
        scheduler_.waitUntil(condition, deadline, kind);
    }
    void wake() override {}
    void soundBell() override;
    void trace(std::string_view event, std::string_view fields = {}) override;
    void fatalReportBegins() override { fatalReportBegun_ = true; }

    // Lets time run on without a caller waiting (tests: play out the queue).
    void runFor(Cycles duration) { scheduler_.advanceTo(now() + duration); }

    int bellCount() const { return bells_; }

private:
    struct Action {
        enum class Kind { PressRun, PassTime, Call } kind;
        Cycles duration = 0;
        std::function<void()> callback;
        KeyRun keys;
        // The run's next key, asked for ahead so that the run is gone from
        // the script as soon as its last key is pressed.
        KeyPress press{};
        std::string keyName;
    };

    // IdleScheduler::Inputs: the script's next action is due once its wait
    // has run.  A last wait is an input of its own: the script is not over
    // until it has run, so that a run that ends with a wait ends after it.
    Cycles nextInputAt() const override {
        if (actions_.empty()) return holdUntil_ > now() ? holdUntil_ : kNoDeadline;
        return holdUntil_;
    }
    void takeInput() override;
    Cycles letTimePass(Cycles now, Cycles target, WaitKind kind) override;
    // Asks the script for more once the queued actions have been taken.
    void queueFromScript();

    TimeOfDay startTime_;
    IdleScheduler scheduler_{*this, *this};
    Cycles holdUntil_ = 0;  // a scripted wait runs until then
    std::ostream* traceStream_ = nullptr;
    PlaybackFollower::Sink soundSink_;
    std::deque<Action> actions_;
    std::function<bool()> script_;  // what queues the actions after these
    bool fatalReportBegun_ = false;
    int bells_ = 0;
};

}  // namespace bc
