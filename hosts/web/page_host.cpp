#include "hosts/web/page_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "hosts/formats/trace_line.h"
#include "hosts/picture/blink_phase.h"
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

EM_JS(void, bc_page_toggle_fullscreen, (), {
    if (document.fullscreenElement) {
        document.exitFullscreen();
    } else {
        Module.canvas.requestFullscreen();
    }
});

// The sound: a square wave whose pitch and level change at given moments of
// the page's clock (seconds since start), heard `latency` seconds later.
// The audio context may start only from a key or a click.
EM_JS(void, bc_page_start_audio, (double now), {
    if (Module.bcAudio || !window.AudioContext) return;
    const context = new AudioContext();
    const voice = (type) => {
        const oscillator = context.createOscillator();
        const gain = context.createGain();
        oscillator.type = type;
        gain.gain.value = 0;
        oscillator.connect(gain).connect(context.destination);
        oscillator.start();
        return {oscillator, gain};
    };
    const latency = 0.06;
    Module.bcAudio = {context, tone: voice("square"), bell: voice("square"), offset: context.currentTime - now + latency};
    context.resume();
});

EM_JS(void, bc_page_sound, (int which, double at, double hertz, double level), {
    const audio = Module.bcAudio;
    if (!audio) return;
    const voice = which ? audio.bell : audio.tone;
    const when = Math.max(audio.context.currentTime, at + audio.offset);
    if (hertz > 0) voice.oscillator.frequency.setValueAtTime(hertz, when);
    // A millisecond's ramp, so that starts and stops do not click.
    voice.gain.gain.setTargetAtTime(hertz > 0 ? level : 0, when, 0.001);
});

// The page keeps the game's keys (Module.bcKeepKeys, from the page's script).
EM_JS(void, bc_page_keep_keys, (const char* text), {
    if (Module.bcKeepKeys) Module.bcKeepKeys(UTF8ToString(text));
});

EM_JS(void, bc_page_ended, (int status), {
    Module.bcEnded = true;
    if (Module.onGameEnd) Module.onGameEnd(status);
});

constexpr double kToneLevel = 0.15;
constexpr double kBellLevel = 0.1;

double seconds(Cycles cycles) { return static_cast<double>(cycles) / kCyclesPerSecond; }

PageHost* runningHost = nullptr;

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void* host) {
    return static_cast<PageHost*>(host)->keyDown(
        {event->key, event->code, event->shiftKey != 0, event->ctrlKey != 0, event->altKey != 0, event->repeat != 0});
}

EM_BOOL onMouseDown(int, const EmscriptenMouseEvent*, void* host) {
    static_cast<PageHost*>(host)->startSound();
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* host) {
    static_cast<PageHost*>(host)->resized();
    return EM_FALSE;
}

}  // namespace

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
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKeyDown);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouseDown);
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
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    runningHost = nullptr;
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
    startSound();
    const DomKeyOutcome outcome = translateDomKeyDown(event);
    switch (outcome.action) {
    case DomKeyOutcome::Action::Press:
        // Taken by the game at this moment of its clock, once it runs again.
        arrivals_.push_back({clock_.now(), outcome.press.press, outcome.press.name});
        bc_page_wake();
        break;
    case DomKeyOutcome::Action::ToggleFullscreen: bc_page_toggle_fullscreen(); break;
    case DomKeyOutcome::Action::Nothing: break;
    }
    return outcome.keepFromBrowser;
}

void PageHost::startSound() {
    // Sound events are timed on the game's clock, which keeps to the real one.
    if (!options_.mute) bc_page_start_audio(seconds(clock_.now()));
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
    if (options_.mute) return;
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
    const std::int64_t phase = blinkPhase();
    if (!redraw_ && !shown_.due(*screen_, phase)) return;
    const ShownFrame::Change change = shown_.update(*screen_, phase);
    if (redraw_ || change.kind == ShownFrame::Change::Kind::All) {
        drawAll();
    } else if (change.kind == ShownFrame::Change::Kind::Region) {
        drawRegion(change.region);
    }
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
