// The window host as the program sees it, without the window library's
// headers: its options, what it remembers, and the calls of a run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/host.h"
#include "hosts/game_clock/timed_press.h"

namespace bc {

class KeyRecording;

// Gives the next press of a replay, in order of their moments; false after
// the last.
using ReplayPresses = std::function<bool(TimedPress& press)>;

struct WindowOptions {
    int scale = 0;            // initial window size factor; 0 = the largest that fits the desktop, at most 4
    int width = 0;            // with scale 0: the windowed size to open at, in points, when one is remembered
    int height = 0;
    bool fullscreen = false;
    bool mute = false;
    int volume = 60;          // 0..100
    int audioBufferFrames = 512;  // the audio device's buffer, asked for
    TimeOfDay startTime;      // --time-of-day or the real local time (the caller fills it in)
    std::ostream* trace = nullptr;  // trace lines: "12.345 event fields", time since start in ms
    std::string appId;        // the desktop entry's id: the window's X11 class and Wayland app id
    int iconSize = 0;         // the window's icon, square, four bytes RGBA a pixel; none when 0
    std::vector<std::uint8_t> iconRgba;
    // Presses to play at their moments instead of the keyboard's, asked for
    // one at a time as the one before is played; once they are played, the
    // keyboard's own keys count again.  None when empty.
    ReplayPresses replay;
};

// What the window shows now, to be remembered for the next run.
struct WindowState {
    bool fullscreen = false;
    int width = 0;   // the windowed size, in points
    int height = 0;
    bool mute = false;

    friend bool operator==(const WindowState&, const WindowState&) = default;
};

class WindowHost : public Host {
public:
    // Runs `game` on its own thread while the calling (main) thread pumps
    // the window's events, until the game, the window or a signal ends it.
    virtual ExitStatus run(ScreenView& screen, KeySink& keys, ToneSource& tones,
                           const std::function<ExitStatus()>& game) = 0;
    // The game's thread did not end when the window closed.
    virtual bool gameLeftBehind() const = 0;
    virtual WindowState windowState() const = 0;
    // Every key press the game takes is written to it as well.
    virtual void addRecording(KeyRecording* recording) = 0;
};

// Throws std::runtime_error when no window can be opened.
std::unique_ptr<WindowHost> openWindowHost(const WindowOptions& options);

}  // namespace bc
