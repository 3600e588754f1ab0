// The window host: the emulated PC in an SDL2 window with real time, the
// keyboard and the speaker.
//
// Threads: the main thread (run) pumps events, stamps key presses with the
// time they came and presents frames; the game runs on a thread of its own;
// the audio callback renders what playback told it.  The game's clock is the
// idle scheduler's, paced by the monotonic clock: the game's waits sleep
// until the next moment (a deadline, a base tick of playback, a key that
// came), and the game's own work takes no time on it, as in a headless run.  So the moments
// at which the keyboard took each key replay the run exactly.  A closed
// window ends the waits with ProgramEnd.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "hosts/game_clock/monotonic_clock.h"
#include "hosts/game_clock/idle_scheduler.h"
#include "hosts/sdl/key_translation.h"
#include "hosts/sdl/title_notices.h"
#include "hosts/sdl/window_host.h"

namespace bc {

class WindowDisplay;
class SpeakerOutput;

class SdlHost : public WindowHost, private IdleScheduler::Inputs {
public:
    // Throws std::runtime_error when no window can be opened.
    explicit SdlHost(const WindowOptions& options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Runs `game` on its own thread while this (main) thread pumps events and
    // presents frames, until the game returns (its status is returned), the
    // window is closed (Normal, or FatalError during the fatal-error report),
    // or SIGINT, SIGTERM or SIGHUP comes (Interrupted, Terminated, Terminated),
    // within a second.  A closed window ends the game at its next wait; a game
    // that comes to none within a second is left behind (see gameLeftBehind).
    ExitStatus run(ScreenView& screen, KeySink& keys, ToneSource& tones,
                   const std::function<ExitStatus()>& game) override;
    // The game's thread did not end when the window closed: it still uses
    // the machine, so the program must end without destroying it.
    bool gameLeftBehind() const override { return gameLeftBehind_.load(); }
    // The main thread, before or after run.
    WindowState windowState() const override;
    void addRecording(KeyRecording* recording) override { scheduler_.addRecording(recording); }
    void tell(const std::string& message) override;

    // Host
    Cycles now() const override { return scheduler_.now(); }
    TimeOfDay startTimeOfDay() const override { return options_.startTime; }
    void waitUntil(const std::function<bool()>& condition, Cycles deadline, WaitKind kind) override;
    void soundBell() override;
    void trace(std::string_view event, std::string_view fields = {}) override;
    void fatalReportBegins() override { fatalReport_.store(true); }

private:
    using Clock = MonotonicClock::Clock;

    // Main thread.
    void handleEvent(const SDL_Event& event);
    void deliver(const NamedKeyPress& press);
    void requestEnd(ExitStatus status);
    // The status of a run ended by closing the window.
    ExitStatus closedStatus() const;
    // Game thread: lets the main thread know the screen may have changed.
    void announceScreen();
    // Main thread: the title with what was told lately; returns when it changes next.
    Clock::time_point showNotices(Clock::time_point now);

    // IdleScheduler::Inputs, on the game thread: the replay's presses, else
    // the keys that came, each at its moment.
    Cycles nextInputAt() const override;
    void takeInput() override;
    Cycles letTimePass(Cycles now, Cycles target, WaitKind kind) override;

    const WindowOptions options_;
    const MonotonicClock clock_;
    std::mutex toldMutex_;
    std::vector<std::string> told_;           // under toldMutex_: not yet in the title
    TitleNotices notices_;                    // main thread
    std::string title_;                       // main thread: the title shown
    IdleScheduler scheduler_{*this, *this};   // game thread
    // Game thread: the replay's next press, asked for as the one before was taken.
    std::optional<TimedPress> nextReplayed_;
    std::atomic<bool> replaying_{false};      // the keyboard's keys do not count yet
    std::unique_ptr<WindowDisplay> display_;
    std::unique_ptr<SpeakerOutput> speaker_;  // during run
    ScreenView* screen_ = nullptr;            // during run
    KeyTranslator translator_;                // main thread
    std::uint32_t screenEvent_ = 0;           // SDL user event types
    std::uint32_t gameEndedEvent_ = 0;
    std::uint32_t toldEvent_ = 0;
    std::uint64_t announcedGeneration_ = 0;   // game thread

    mutable std::mutex waitMutex_;
    std::condition_variable waitCondition_;
    std::deque<TimedPress> arrivals_;         // under waitMutex_: keys that came, in order
    std::atomic<bool> ending_{false};         // the window was closed, or a signal came
    std::atomic<ExitStatus> endStatus_{ExitStatus::Normal};  // the status it gives
    std::atomic<bool> fatalReport_{false};    // the fatal-error report has begun
    bool gameEnded_ = false;                  // main thread
    bool muted_ = false;                      // main thread: the mute key's state, kept past run

    // A key's press is traced and recorded whole under pressMutex_, so that
    // the main thread, which finishes the recordings once it has left the
    // game behind, never meets one half done.  Lock order: pressMutex_, then
    // traceMutex_.
    std::mutex pressMutex_;
    std::mutex traceMutex_;
    // Set under both: the game may trace and record no more.
    std::atomic<bool> gameLeftBehind_{false};
    const std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace bc
