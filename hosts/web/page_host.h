// The page host: the emulated PC in a web page, on the browser's one thread.
//
// The game's code runs unchanged, on the game's clock that the window and
// the headless host keep too: time moves only while the game waits, and a
// wait lets time pass by suspending the game (the browser runs on
// meanwhile) until the real clock reaches the next moment, a key comes or
// the page is resized; it wakes between them only to show the next blink
// phase.  The page's script runs while the game is suspended and hands it
// keys (from the keyboard while the game has the focus, from the on-screen
// keys and the text field): each key is stamped with the moment it came,
// and the game takes it at that moment of its clock, so that the keys at
// their moments replay the game exactly.  The picture is drawn into the
// page's canvas when the screen or its blink phase changed, at the device's
// real pixels, and the screen's text rows are given to the page, which
// mirrors them for screen readers, whenever they changed.  The tone queue
// plays on the game's clock, whether or not sound is heard; the page sounds
// it with Web Audio (its mute, volume and power saving are the page's) at a
// fixed latency behind the real clock.  The game's keys are recorded as the
// window records them, and the page keeps the recording in the browser's
// storage from the game's first key on.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "hosts/game_clock/idle_scheduler.h"
#include "hosts/game_clock/monotonic_clock.h"
#include "hosts/game_clock/timed_press.h"
#include "hosts/picture/picture_layout.h"
#include "hosts/picture/picture_scaler.h"
#include "hosts/picture/shown_frame.h"
#include "hosts/sound_timeline/sound_event.h"
#include "hosts/web/dom_keys.h"
#include "hosts/web/page_recording.h"

namespace bc {

struct PageOptions {
    TimeOfDay startTime;
    bool trace = false;             // trace lines on the browser's console
    std::string recordingProgram;   // how the recording's first line names the program
};

class PageHost : public Host, private IdleScheduler::Inputs {
public:
    // The fatal-error report's last line: where the player finds the keys.
    static constexpr const char* kKeysReportLine = "The keys of this game: \"This game's keys\" on the page";

    explicit PageHost(const PageOptions& options);
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // Runs the game; returns its status when it ends.
    ExitStatus run(ScreenView& screen, KeySink& keys, ToneSource& tones, const std::function<ExitStatus()>& game);

    // Host
    Cycles now() const override { return scheduler_.now(); }
    TimeOfDay startTimeOfDay() const override { return options_.startTime; }
    void waitUntil(const std::function<bool()>& condition, Cycles deadline, WaitKind kind) override;
    void soundBell() override;
    void trace(std::string_view event, std::string_view fields = {}) override;
    void fatalReportBegins() override {}

    // The page's event handlers, while the game is suspended.  keyDown
    // returns whether the browser is to leave the key alone.
    bool keyDown(const DomKeyDown& event);
    void resized();
    // The player gave the page a question file, on drive C: as `dosPath`.
    void questionFileGiven(std::string_view dosPath);
    // The picture as a headless snapshot shows it (blinking text visible, no
    // cursor): its width, its height, then its 0xRRGGBB pixels.  For the
    // page's tests, through Module._bc_page_snapshot().
    const std::vector<std::uint32_t>& snapshot();

private:
    using Clock = MonotonicClock::Clock;

    // IdleScheduler::Inputs: the keys that came, each at its moment.
    Cycles nextInputAt() const override;
    void takeInput() override;
    Cycles letTimePass(Cycles now, Cycles target, WaitKind kind) override;

    // Schedules what the speaker does at an event's moment.
    void sound(const SoundEvent& event);
    // Draws what changed of the screen, and gives the page its text rows
    // when they changed.
    void present();
    void mirrorText();
    void drawAll();
    void drawRegion(const PixelRect& frameRegion);
    // Puts `region` of the scaled picture on the canvas.
    void putPicture(const PixelRect& region);

    // The blink phase now.
    std::int64_t blinkPhase() const;
    // Hands the recording to the page to keep, once the game has taken a key.
    void keepKeys();

    const PageOptions options_;
    const MonotonicClock clock_;
    IdleScheduler scheduler_{*this, *this};
    std::deque<TimedPress> arrivals_;  // keys that came, in order, not yet taken
    ScreenView* screen_ = nullptr;     // during run
    PageRecording keys_;
    bool keyTaken_ = false;            // the game has taken a key

    ShownFrame shown_;
    PictureScaler scaler_;
    PictureLayout layout_;
    std::vector<std::uint32_t> picture_;  // the scaled picture, 0xRRGGBB
    std::vector<std::uint8_t> rgba_;      // a rectangle of it as the canvas takes it
    bool redraw_ = true;
    std::uint64_t mirroredGeneration_ = 0;
    std::string mirroredText_;
    std::vector<std::uint32_t> snapshot_;
};

}  // namespace bc
