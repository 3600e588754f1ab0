// The page host: the emulated PC in a web page, on the browser's one thread.
//
// The game's code runs unchanged: a wait suspends it (the browser runs on
// meanwhile) until a key, a wake() or the deadline, with no polling.  While
// it is suspended the page's script delivers keys (from the keyboard while
// the game has the focus, from the on-screen keys and the text field) and
// notes resizes.  The picture is drawn into the page's canvas when the
// screen or its blink phase changed, at the device's real pixels, and the
// screen's text rows are given to the page, which mirrors them for screen
// readers, whenever they changed.  The tone queue plays on the exact grid of
// base ticks of the page's clock, whether or not sound is heard; the page
// sounds it with Web Audio (its mute, volume and power saving are the
// page's) at a fixed latency so that every change is on its tick.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hosts/sound_timeline/playback_follower.h"
#include "host/host.h"
#include "hosts/picture/picture_layout.h"
#include "hosts/picture/picture_scaler.h"
#include "hosts/picture/shown_frame.h"
#include "hosts/web/dom_keys.h"

namespace bc {

struct PageOptions {
    TimeOfDay startTime;
    bool trace = false;  // trace lines on the browser's console
};

class PageHost : public Host {
public:
    explicit PageHost(const PageOptions& options);
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // Runs the game; returns its status when it ends.
    ExitStatus run(ScreenView& screen, KeySink& keys, ToneSource& tones, const std::function<ExitStatus()>& game);

    // Host
    Cycles now() const override;
    TimeOfDay startTimeOfDay() const override { return options_.startTime; }
    void waitUntil(const std::function<bool()>& condition, Cycles deadline, WaitKind kind) override;
    void wake() override;
    void soundBell() override;
    void trace(std::string_view event, std::string_view fields = {}) override;
    void fatalReportBegins() override {}

    // The page's event handlers, while the game is suspended.  keyDown
    // returns whether the browser is to leave the key alone.
    bool keyDown(const DomKeyDown& event);
    void resized();
    // The picture as a headless snapshot shows it (blinking text visible, no
    // cursor): its width, its height, then its 0xRRGGBB pixels.  For the
    // page's tests, through Module._bc_page_snapshot().
    const std::vector<std::uint32_t>& snapshot();

private:
    // Plays the base ticks that have ended.
    void followTones();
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

    const PageOptions options_;
    const double start_;  // the page's clock at start, in milliseconds
    ScreenView* screen_ = nullptr;  // during run
    KeySink* keys_ = nullptr;
    std::optional<PlaybackFollower> playback_;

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
