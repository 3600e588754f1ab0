#include "hosts/web/page_host.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "hosts/formats/trace_line.h"
#include "hosts/picture/blink_phase.h"
#include "hosts/screen_text/screen_text.h"
#include "hosts/sound_timeline/speaker_renderer.h"

namespace bc {
namespace {

// Resolves after `ms` whole milliseconds or at the next bc_page_wake(),
// whichever comes first.  The game is suspended meanwhile; the page's tests
// learn from onIdle that it is.
EM_ASYNC_JS(void, bc_page_sleep, (double ms), {
    await new Promise((resolve) => {
        const timer = setTimeout(() => Module.bcWake(), ms);
        Module.bcWake = () => {
            clearTimeout(timer);
            Module.bcWake = null;
            Module.bcSuspended = false;
            resolve();
        };
        Module.bcSuspended = true;
        if (Module.onIdle) Module.onIdle();
    });
});

EM_JS(void, bc_page_wake, (), {
    if (Module.bcWake) Module.bcWake();
});

// Sizes the canvas's pixels to its size on the page at the device's pixel
// density; returns its width and height.
EM_JS(void, bc_page_fit_canvas, (int* width, int* height), {
    const canvas = Module.canvas;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
    }
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
});

// The canvas is opaque and drawn outside the page's frame cycle
// (desynchronized): a blink costs the browser less that way.
EM_JS(void, bc_page_fill, (int rgb), {
    const canvas = Module.canvas;
    const context = canvas.getContext("2d", {alpha: false, desynchronized: true});
    context.fillStyle = "#" + (rgb & 0xFFFFFF).toString(16).padStart(6, "0");
    context.fillRect(0, 0, canvas.width, canvas.height);
});

// Puts width x height RGBA pixels at `pixels` on the canvas at (x, y).
EM_JS(void, bc_page_put, (const std::uint8_t* pixels, int width, int height, int x, int y), {
    const context = Module.canvas.getContext("2d", {alpha: false, desynchronized: true});
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    context.putImageData(image, x, y);
});

EM_JS(void, bc_page_trace, (const char* line), {
    console.log(UTF8ToString(line));
});

// The page's own doings (page.js): full screen, mute, focus, sound, the
// screen's text for screen readers, the end of a game.
EM_JS(void, bc_page_toggle_fullscreen, (), { Module.bcPage.toggleFullscreen(); });
EM_JS(void, bc_page_toggle_mute, (), { Module.bcPage.toggleMute(); });
EM_JS(void, bc_page_leave_game, (), { Module.bcPage.leaveGame(); });

// The game's clock starts: its 0 is `start` of performance.now().
EM_JS(void, bc_page_game_starts, (double start), { Module.bcPage.gameStarts(start); });

// What the speaker does at `at` seconds of the game's clock: a square wave
// of `hertz` at `level` (0 for silence) on the tone's voice (0) or the
// bell's (1).
EM_JS(void, bc_page_sound, (int which, double at, double hertz, double level), {
    Module.bcPage.sound(which, at, hertz, level);
});

// The screen's rows as a screen reader is to say them, one a line.
EM_JS(void, bc_page_show_text, (const char* rows), { Module.bcPage.showText(UTF8ToString(rows)); });

// The page keeps the game's keys (Module.bcKeepKeys, from the page's script).
EM_JS(void, bc_page_keep_keys, (const char* text), {
    if (Module.bcKeepKeys) Module.bcKeepKeys(UTF8ToString(text));
});

EM_JS(void, bc_page_ended, (int status), { Module.bcPage.gameEnded(status); });

constexpr double kToneLevel = 0.15;
constexpr double kBellLevel = 0.1;

double seconds(Cycles cycles) { return static_cast<double>(cycles) / kCyclesPerSecond; }

PageHost* runningHost = nullptr;

// The modifiers of bc_page_key_down, as bits.
constexpr int kShiftBit = 1;
constexpr int kCtrlBit = 2;
constexpr int kAltBit = 4;
constexpr int kRepeatBit = 8;

}  // namespace

// A key-down of the keyboard, an on-screen key or the text field, as the
// browser names it; whether the browser is to leave it alone.  Nothing
// happens between two games.
extern "C" EMSCRIPTEN_KEEPALIVE int bc_page_key_down(const char* key, const char* code, int modifiers) {
    if (runningHost == nullptr) return 0;
    return runningHost->keyDown({key, code, (modifiers & kShiftBit) != 0, (modifiers & kCtrlBit) != 0,
                                 (modifiers & kAltBit) != 0, (modifiers & kRepeatBit) != 0});
}

extern "C" EMSCRIPTEN_KEEPALIVE void bc_page_resized() {
    if (runningHost != nullptr) runningHost->resized();
}

extern "C" EMSCRIPTEN_KEEPALIVE const std::uint32_t* bc_page_snapshot() {
    return runningHost != nullptr ? runningHost->snapshot().data() : nullptr;
}

// The page's script, when the player gives it a question file.
extern "C" EMSCRIPTEN_KEEPALIVE void bc_page_question_file_given(const char* dosPath) {
    if (runningHost != nullptr) runningHost->questionFileGiven(dosPath);
}

PageHost::PageHost(const PageOptions& options)
    : options_(options), keys_(options.recordingProgram, options.startTime) {
    scheduler_.addRecording(&keys_.recording());
}

ExitStatus PageHost::run(ScreenView& screen, KeySink& keys, ToneSource& tones,
                         const std::function<ExitStatus()>& game) {
    screen_ = &screen;
    scheduler_.attachKeys(&keys);
    scheduler_.attachTones(&tones, [this](const SoundEvent& event) { sound(event); });
    runningHost = this;
    bc_page_game_starts(emscripten_get_now() - seconds(clock_.now()) * 1000);
    ExitStatus status = ExitStatus::Normal;
    try {
        status = game();
    } catch (const ProgramEnd& end) {
        status = end.status;
    }
    keys_.recording().finish(now());
    keepKeys();
    present();
    // The page outlives the game: its keys are the browser's again.
    runningHost = nullptr;
    screen_ = nullptr;
    scheduler_.attachKeys(nullptr);
    scheduler_.attachTones(nullptr, {});
    bc_page_ended(exitCode(status));
    return status;
}

void PageHost::waitUntil(const std::function<bool()>& condition, Cycles deadline, WaitKind kind) {
    scheduler_.waitUntil(condition, deadline, kind);
}

Cycles PageHost::nextInputAt() const { return arrivals_.empty() ? kNoDeadline : arrivals_.front().at; }

void PageHost::takeInput() {
    const TimedPress press = std::move(arrivals_.front());
    arrivals_.pop_front();
    scheduler_.pressKey(press.press, press.name);
    keyTaken_ = true;
    keepKeys();
}

Cycles PageHost::letTimePass(Cycles, Cycles target, WaitKind) {
    for (;;) {
        // A key that came before the target has been reached in real time.
        if (!arrivals_.empty()) return std::min(target, arrivals_.front().at);
        if (target != kNoDeadline && clock_.now() >= target) return target;
        // Only while the game is suspended does the browser show the canvas.
        present();
        Clock::time_point until = clock_.timeOf(0) + blinkPhaseStart(blinkPhase() + 1);
        if (target != kNoDeadline) until = std::min(until, clock_.timeOf(target));
        // Whole milliseconds, rounded up: a timer of a fraction would fire a
        // little early and cost a second wake.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        bc_page_sleep(static_cast<double>(std::max<std::int64_t>(left.count(), 0)));
    }
}

void PageHost::soundBell() {
    trace("bell");
    sound({now(), SoundEvent::Kind::Bell, 0});
}

void PageHost::trace(std::string_view event, std::string_view fields) {
    if (options_.trace) bc_page_trace(traceLine(now(), event, fields).c_str());
}

bool PageHost::keyDown(const DomKeyDown& event) {
    const DomKeyOutcome outcome = translateDomKeyDown(event);
    switch (outcome.action) {
    case DomKeyOutcome::Action::Press:
        // Taken by the game at this moment of its clock, once it runs again.
        arrivals_.push_back({clock_.now(), outcome.press.press, outcome.press.name});
        bc_page_wake();
        break;
    case DomKeyOutcome::Action::ToggleFullscreen: bc_page_toggle_fullscreen(); break;
    case DomKeyOutcome::Action::ToggleMute: bc_page_toggle_mute(); break;
    case DomKeyOutcome::Action::LeaveGame: bc_page_leave_game(); break;
    case DomKeyOutcome::Action::Nothing: break;
    }
    return outcome.keepFromBrowser;
}

void PageHost::questionFileGiven(std::string_view dosPath) {
    keys_.questionFileGiven(dosPath);
    keepKeys();
}

void PageHost::keepKeys() {
    if (keyTaken_) bc_page_keep_keys(keys_.text().c_str());
}

void PageHost::resized() {
    redraw_ = true;
    bc_page_wake();
}

const std::vector<std::uint32_t>& PageHost::snapshot() {
    Frame frame;
    screen_->render(frame, RenderOptions{true, false});
    snapshot_.assign({static_cast<std::uint32_t>(frame.width), static_cast<std::uint32_t>(frame.height)});
    snapshot_.insert(snapshot_.end(), frame.pixels.begin(), frame.pixels.end());
    return snapshot_;
}

void PageHost::sound(const SoundEvent& event) {
    const double at = seconds(event.at);
    switch (event.kind) {
    case SoundEvent::Kind::Tone:
        bc_page_sound(0, at, event.divisor == 0 ? 0 : static_cast<double>(kCyclesPerSecond) / event.divisor,
                      kToneLevel);
        break;
    case SoundEvent::Kind::Stop: bc_page_sound(0, at, 0, 0); break;
    case SoundEvent::Kind::Bell:
        bc_page_sound(1, at, SpeakerRenderer::kBellHertz, kBellLevel);
        bc_page_sound(1, at + SpeakerRenderer::kBellSeconds, 0, 0);
        break;
    }
}

std::int64_t PageHost::blinkPhase() const { return blinkPhaseAt(Clock::now() - clock_.timeOf(0)); }

void PageHost::present() {
    if (screen_ == nullptr) return;
    mirrorText();
    const std::int64_t phase = blinkPhase();
    if (!redraw_ && !shown_.due(*screen_, phase)) return;
    const ShownFrame::Change change = shown_.update(*screen_, phase);
    if (redraw_ || change.kind == ShownFrame::Change::Kind::All) {
        drawAll();
    } else if (change.kind == ShownFrame::Change::Kind::Region) {
        drawRegion(change.region);
    }
}

void PageHost::mirrorText() {
    const std::uint64_t generation = screen_->generation();
    if (generation == mirroredGeneration_) return;
    mirroredGeneration_ = generation;
    std::string text;
    for (const std::string& row : screenTextRows(screen_->contents())) text += spokenRow(row) + '\n';
    if (text == mirroredText_) return;
    mirroredText_ = std::move(text);
    bc_page_show_text(mirroredText_.c_str());
}

void PageHost::drawAll() {
    redraw_ = false;
    const Frame& frame = shown_.frame();
    int width = 0;
    int height = 0;
    bc_page_fit_canvas(&width, &height);
    bc_page_fill(static_cast<int>(frame.border));
    if (frame.width == 0) return;
    layout_ = layoutPicture(frame.width, frame.height, width, height);
    const PixelRect whole{0, 0, layout_.picture.width, layout_.picture.height};
    picture_.assign(static_cast<std::size_t>(whole.width) * whole.height, 0);
    scaler_.configure(frame.width, frame.height, layout_);
    scaler_.scale(frame, whole, picture_.data(), whole.width);
    putPicture(whole);
}

void PageHost::drawRegion(const PixelRect& frameRegion) {
    const PixelRect region = scaler_.pictureRegion(frameRegion);
    if (region.width == 0) return;
    scaler_.scale(shown_.frame(), region, picture_.data(), layout_.picture.width);
    putPicture(region);
}

void PageHost::putPicture(const PixelRect& region) {
    rgba_.resize(static_cast<std::size_t>(region.width) * region.height * 4);
    std::uint8_t* out = rgba_.data();
    for (int y = region.y; y < region.y + region.height; ++y) {
        const std::uint32_t* row = picture_.data() + static_cast<std::size_t>(y) * layout_.picture.width;
        for (int x = region.x; x < region.x + region.width; ++x) {
            const std::uint32_t rgb = row[x];
            *out++ = static_cast<std::uint8_t>(rgb >> 16);
            *out++ = static_cast<std::uint8_t>(rgb >> 8);
            *out++ = static_cast<std::uint8_t>(rgb);
            *out++ = 0xFF;
        }
    }
    bc_page_put(rgba_.data(), region.width, region.height, layout_.picture.x + region.x, layout_.picture.y + region.y);
}

}  // namespace bc
