// The host interface: what the emulated PC needs of the machine it runs on.
//
// Three hosts implement it: the SDL window (hosts/sdl), the web page
// (hosts/web) and the headless host in virtual time (hosts/headless).  The
// platform layer sees only this header; the hosts see the platform only
// through the small interfaces declared here (KeySink, ToneSource,
// ScreenView), which the platform implements.
//
// Threads: the game and every emulated device run on the game's thread.  The
// PC calls Host there, and the hosts call KeySink and ToneSource there; only
// ScreenView is read from another thread (the window's main thread presents
// frames).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/key_press.h"

namespace bc {

// Time is counted in periods of the PC's timer input clock, 1,193,182 Hz.
// Both clock ticks (65536 periods) and base ticks of the tone queue (2048
// periods) are whole numbers of these, so virtual time stays exact.
using Cycles = std::int64_t;
inline constexpr Cycles kCyclesPerSecond = 1'193'182;
inline constexpr Cycles kClockTickCycles = 65'536;
inline constexpr Cycles kBaseTickCycles = 2'048;
inline constexpr Cycles kNoDeadline = INT64_MAX;

struct TimeOfDay {
    int hours = 0;       // 0..23
    int minutes = 0;     // 0..59
    int seconds = 0;     // 0..59
    int hundredths = 0;  // 0..99
};

// Where a host delivers key presses (implemented by the platform keyboard),
// on the game's thread, each at the moment the game takes it.
class KeySink {
public:
    virtual ~KeySink() = default;
    virtual void keyDown(const KeyPress& press) = 0;
};

// The playback side of the tone queue (implemented by the platform speaker).
// The host drives it one base tick at a time as time passes in the game's
// waits, on the game's thread; an audio callback renders what it was told.
class ToneSource {
public:
    virtual ~ToneSource() = default;
    // True from the moment playback starts until the queue has run empty.
    virtual bool playbackActive() const = 0;
    // The divisor of the record sounding now (1,193,182 / divisor Hz);
    // 0 when nothing sounds or the record is silent.
    virtual std::uint16_t soundingDivisor() const = 0;
    // One base tick has passed: the record playing loses a tick; when it has
    // none left the next record is taken, or playback stops.
    virtual void elapseBaseTick() = 0;
};

// A picture as shown, in 0xRRGGBB pixels.
struct Frame {
    int width = 0;   // 320 (graphics, 40 columns) or 640 (80 columns)
    int height = 0;  // 200
    std::vector<std::uint32_t> pixels;
    std::uint32_t border = 0;  // the colour round the picture
};

struct RenderOptions {
    bool blinkVisible = true;   // blinking characters in their visible phase
    bool cursorVisible = false; // show the line-entry cursor (when one is active)
};

// What the screen holds, for a host that writes it out (headless snapshots).
struct ScreenContents {
    bool graphics = false;
    int columns = 80;
    // Text screen: 25 rows of `columns` cells, each its character code and attribute.
    std::vector<std::uint8_t> cells;
    // Graphics screen: 200 rows of 80 bytes, four pixels a byte, the leftmost in bits 7-6.
    std::vector<std::uint8_t> pixelBytes;
};

// The shown screen, as a host reads it (implemented by the platform screen).
// Thread-safe: a host may call it from its presenting thread.
class ScreenView {
public:
    virtual ~ScreenView() = default;
    // Changes whenever what is shown may have changed (contents, mode,
    // colours, line-entry cursor).
    virtual std::uint64_t generation() const = 0;
    virtual void render(Frame& out, const RenderOptions& options) const = 0;
    virtual ScreenContents contents() const = 0;
};

// The services the emulated PC asks of its host.
class Host {
public:
    virtual ~Host() = default;

    // Time since the program started.
    virtual Cycles now() const = 0;
    // The local time of day at now() == 0.
    virtual TimeOfDay startTimeOfDay() const = 0;

    enum class WaitKind {
        Key,   // the game waits for a key press (and nothing else can end the wait)
        Time,  // the wait ends by time or by sound playback (a key may end it too)
    };
    // Blocks the game until condition() holds or now() >= deadline.  The
    // condition is evaluated on the game's thread, again after every wake()
    // and whenever time has passed.  May throw ProgramEnd (window closed,
    // headless script exhausted).
    virtual void waitUntil(const std::function<bool()>& condition, Cycles deadline,
                           WaitKind kind) = 0;
    // Called by the devices (a key taken, playback) on the game's thread
    // after changing state that a waiting condition may read.
    virtual void wake() = 0;

    // Sounds the console bell now (the speaker has already waited for the
    // tone queue to run empty).
    virtual void soundBell() = 0;

    // One trace event: the event word and its fields (may be empty).  The
    // host adds the time.  Does nothing when no trace is written.
    virtual void trace(std::string_view event, std::string_view fields = {}) = 0;

    // The fatal-error report has begun: the program is ending with an error.
    // A headless run whose script has run out ends at the report's key wait
    // as if a key had been pressed; a window closed now ends with the
    // report's status.
    virtual void fatalReportBegins() = 0;
};

// The ways the program ends, as its exit status.
enum class ExitStatus : int {
    Normal = 0,          // the exit menu was left, or the window was closed
    FatalError = 1,      // the fatal-error report ("*Break*" included), or a failure of the program itself
    BadCommandLine = 2,  // a bad command line, or a start that cannot go ahead
    OutputLost = 2,      // an output (trace, snapshot, audio, report) could not be written
    ScriptRanOut = 3,    // headless: the script ran out while the game waited for a key
    BadScript = 4,       // headless: a script line could not be understood
    Interrupted = 130,   // the window: ended by SIGINT (128 + its number, as shells report it)
    Terminated = 143,    // the window: ended by SIGTERM
};

inline int exitCode(ExitStatus status) { return static_cast<int>(status); }

// Thrown out of a wait (or by the game) to end the program with a status.
struct ProgramEnd {
    ExitStatus status = ExitStatus::Normal;
};

}  // namespace bc
