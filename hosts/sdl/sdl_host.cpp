#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <thread>

#include "hosts/sdl/quiet_alsa.h"
#include "hosts/sdl/speaker_output.h"
#include "hosts/sdl/window_display.h"
#include "hosts/formats/trace_line.h"

namespace bc {
namespace {

// SDL_WaitEventTimeout's timeout: whole milliseconds, rounded up so that the
// wait does not end just short of the deadline and come round again.
int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::nanoseconds::zero()) return 0;
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<std::int64_t>(milliseconds, 1000));
}

// The signal that asked the program to end, or 0.  SDL's own handlers would
// make it a closed window, and so status 0.
std::atomic<int> endingSignal{0};
// The window was closed, a signal came, or the game ended: what a write
// waiting for its reader asks.
std::atomic<bool> runEnding{false};

extern "C" void noteEndingSignal(int signal) { endingSignal.store(signal); }

// A terminal that hangs up ends the window as SIGTERM does; a hang-up that
// is ignored (nohup) stays ignored.
void catchEndingSignals() {
    struct sigaction action {};
    action.sa_handler = noteEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    struct sigaction hangUp {};
    sigaction(SIGHUP, nullptr, &hangUp);
    if (hangUp.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
}

// How long a closed window waits for the game to come to its next wait.
constexpr auto kGameEndGrace = std::chrono::seconds(1);

// What the game's thread leaves: shared with it, so that a thread the window
// stopped waiting for never touches freed memory.
struct GameOutcome {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool leftBehind = false;
    ExitStatus status = ExitStatus::Normal;
    std::exception_ptr failure;
};

}  // namespace

std::unique_ptr<WindowHost> openWindowHost(const WindowOptions& options) {
    return std::make_unique<SdlHost>(options);
}

bool windowRunEnding() { return runEnding.load() || endingSignal.load() != 0; }

SdlHost::SdlHost(const WindowOptions& options) : options_(options), notices_(kWindowTitle), title_(kWindowTitle) {
    if (TimedPress first; options_.replay && options_.replay(first)) nextReplayed_ = std::move(first);
    replaying_.store(nextReplayed_.has_value());
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    catchEndingSignals();
    quietAlsaMessages();
    // The window belongs to its desktop entry (unless the user names another class).
    if (!options.appId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
    display_ = std::make_unique<WindowDisplay>(options.scale, SDL_Point{options.width, options.height},
                                               options.fullscreen, [this](const std::string& told) { tell(told); });
    muted_ = options.mute;
    if (options.iconSize > 0) display_->setIcon(options.iconSize, options.iconRgba);
    screenEvent_ = SDL_RegisterEvents(3);
    gameEndedEvent_ = screenEvent_ + 1;
    toldEvent_ = screenEvent_ + 2;
    SDL_StartTextInput();
}

SdlHost::~SdlHost() {
    display_.reset();
    SDL_Quit();
}

void SdlHost::waitUntil(const std::function<bool()>& condition, Cycles deadline, WaitKind kind) {
    if (ending_.load()) throw ProgramEnd{endStatus_.load()};
    announceScreen();
    scheduler_.waitUntil(condition, deadline, kind);
}

Cycles SdlHost::nextInputAt() const {
    if (nextReplayed_) return nextReplayed_->at;
    const std::lock_guard lock(waitMutex_);
    return arrivals_.empty() ? kNoDeadline : arrivals_.front().at;
}

void SdlHost::takeInput() {
    TimedPress press;
    if (nextReplayed_) {
        press = std::move(*nextReplayed_);
        if (!options_.replay(*nextReplayed_)) {
            nextReplayed_.reset();
            replaying_.store(false);
        }
    } else {
        const std::lock_guard lock(waitMutex_);
        press = std::move(arrivals_.front());
        arrivals_.pop_front();
    }
    const std::lock_guard lock(pressMutex_);
    // The program is closing the recordings without the game.
    if (gameLeftBehind_.load()) throw ProgramEnd{endStatus_.load()};
    scheduler_.pressKey(press.press, press.name);
}

Cycles SdlHost::letTimePass(Cycles, Cycles target, WaitKind) {
    std::unique_lock lock(waitMutex_);
    const auto arrived = [&] { return !arrivals_.empty() || ending_.load(); };
    if (target == kNoDeadline) {
        waitCondition_.wait(lock, arrived);
    } else {
        waitCondition_.wait_until(lock, clock_.timeOf(target), arrived);
    }
    if (ending_.load()) throw ProgramEnd{endStatus_.load()};
    // A key that came before the target has been reached in real time.
    return arrivals_.empty() ? target : std::min(target, arrivals_.front().at);
}

void SdlHost::soundBell() {
    trace("bell");
    if (speaker_) speaker_->publish({now(), SoundEvent::Kind::Bell, 0});
}

void SdlHost::trace(std::string_view event, std::string_view fields) {
    if (options_.trace == nullptr) return;
    const std::string line = traceLine(now(), event, fields);
    const std::lock_guard lock(traceMutex_);
    // A game left behind may no longer write: the program is closing the trace.
    if (gameLeftBehind_.load() && std::this_thread::get_id() != mainThread_) return;
    *options_.trace << line << '\n';
    options_.trace->flush();
}

void SdlHost::tell(const std::string& message) {
    {
        const std::lock_guard lock(toldMutex_);
        std::cerr << "bible-circuit: " << message << '\n';
        told_.push_back(message);
    }
    // Before the events are registered, the main thread's first pass shows it.
    if (toldEvent_ == 0) return;
    SDL_Event event{};
    event.type = toldEvent_;
    SDL_PushEvent(&event);
}

SdlHost::Clock::time_point SdlHost::showNotices(Clock::time_point now) {
    {
        const std::lock_guard lock(toldMutex_);
        for (std::string& message : told_) notices_.add(std::move(message), now);
        told_.clear();
    }
    std::string title = notices_.titleAt(now);
    if (title != title_) {
        display_->setTitle(title);
        title_ = std::move(title);
    }
    return notices_.nextChange();
}

void SdlHost::announceScreen() {
    if (screen_ == nullptr) return;
    const std::uint64_t generation = screen_->generation();
    if (generation == announcedGeneration_) return;
    announcedGeneration_ = generation;
    SDL_Event event{};
    event.type = screenEvent_;
    SDL_PushEvent(&event);
}

ExitStatus SdlHost::closedStatus() const {
    return fatalReport_.load() ? ExitStatus::FatalError : ExitStatus::Normal;
}

void SdlHost::requestEnd(ExitStatus status) {
    {
        const std::lock_guard lock(waitMutex_);
        if (!ending_.load()) endStatus_.store(status);
        ending_.store(true);
    }
    runEnding.store(true);
    waitCondition_.notify_all();
}

void SdlHost::deliver(const NamedKeyPress& press) {
    if (replaying_.load()) return;
    {
        const std::lock_guard lock(waitMutex_);
        arrivals_.push_back({clock_.now(), press.press, press.name});
    }
    waitCondition_.notify_all();
}

void SdlHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: requestEnd(closedStatus()); return;
    case SDL_KEYDOWN: {
        const KeyDownOutcome outcome = translator_.keyDown(event.key.keysym, event.key.repeat != 0);
        switch (outcome.action) {
        case KeyDownOutcome::Action::Press: deliver(outcome.press); break;
        case KeyDownOutcome::Action::ToggleFullscreen: display_->toggleFullscreen(); break;
        case KeyDownOutcome::Action::Screenshot: tell(display_->saveScreenshot()); break;
        case KeyDownOutcome::Action::ToggleMute:
            muted_ = !muted_;
            if (speaker_) speaker_->setMuted(muted_);
            trace("mute", muted_ ? "on" : "off");
            break;
        case KeyDownOutcome::Action::LeaveToText:
        case KeyDownOutcome::Action::Nothing: break;
        }
        return;
    }
    case SDL_KEYUP: translator_.keyUp(event.key.keysym); return;
    case SDL_TEXTINPUT:
        for (const NamedKeyPress& press : translator_.text(event.text.text)) deliver(press);
        return;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            requestEnd(closedStatus());
        } else {
            display_->redrawSoon();
        }
        return;
    case SDL_AUDIODEVICEREMOVED:
        if (event.adevice.iscapture == 0) speaker_->deviceRemoved(event.adevice.which);
        return;
    default:
        if (event.type == gameEndedEvent_) gameEnded_ = true;
        return;  // the screen and the told events only end the wait for events
    }
}

WindowState SdlHost::windowState() const {
    const SDL_Point size = display_->windowedSize();
    return {display_->fullscreen(), size.x, size.y, muted_};
}

ExitStatus SdlHost::run(ScreenView& screen, KeySink& keys, ToneSource& tones, const std::function<ExitStatus()>& game) {
    screen_ = &screen;
    scheduler_.attachKeys(&keys);
    speaker_ = std::make_unique<SpeakerOutput>(clock_, SpeakerSettings{muted_, options_.volume, options_.audioBufferFrames},
                                               [this](const std::string& told) { tell(told); });
    scheduler_.attachTones(&tones, [this](const SoundEvent& event) { speaker_->publish(event); });
    gameEnded_ = false;

    const auto outcome = std::make_shared<GameOutcome>();
    std::thread gameThread([this, outcome, game] {
        ExitStatus status = ExitStatus::Normal;
        std::exception_ptr failure;
        try {
            status = game();
        } catch (const ProgramEnd& end) {
            status = end.status;
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(outcome->mutex);
        outcome->done = true;
        outcome->status = status;
        outcome->failure = failure;
        outcome->ended.notify_all();
        if (outcome->leftBehind) return;
        SDL_Event event{};
        event.type = gameEndedEvent_;
        SDL_PushEvent(&event);
    });

    while (!gameEnded_ && !ending_.load()) {
        // A wait for events lasts at most a second, so a signal ends the run within one.
        if (const int signal = endingSignal.load()) {
            requestEnd(signal == SIGINT ? ExitStatus::Interrupted : ExitStatus::Terminated);
            break;
        }
        const auto now = Clock::now();
        const auto next = std::min(display_->refresh(screen, now), showNotices(now));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, millisecondsUntil(next)) != 0) {
            handleEvent(event);
            while (SDL_PollEvent(&event) != 0) handleEvent(event);
        }
    }
    // From here the program ends: an output that waits for a reader waits no longer than it must.
    runEnding.store(true);
    // A closed window ends the game at its next wait.
    std::unique_lock lock(outcome->mutex);
    if (!outcome->ended.wait_for(lock, kGameEndGrace, [&] { return outcome->done; })) {
        // The game is stuck outside its waits (a system call that hangs, a
        // long computation): the window ends without it.
        outcome->leftBehind = true;
        lock.unlock();
        {
            const std::scoped_lock outputsLock(pressMutex_, traceMutex_);
            gameLeftBehind_.store(true);
        }
        gameThread.detach();
        return endStatus_.load();
    }
    lock.unlock();
    gameThread.join();
    scheduler_.attachTones(nullptr, {});
    speaker_.reset();
    screen_ = nullptr;
    if (outcome->failure) std::rethrow_exception(outcome->failure);
    return ending_.load() ? endStatus_.load() : outcome->status;
}

}  // namespace bc
