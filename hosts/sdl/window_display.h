// The window that shows the screen: presents a frame when the screen, its
// blink phase or its cursor phase changed, letterboxes the picture at 4:3,
// switches to borderless fullscreen and back, and saves screenshots.
// Main thread only.
//
// The picture is scaled here and presented through the window's surface,
// one rectangle at a time: a blink or cursor phase redraws only the cells
// that changed, where a renderer would redraw and copy the whole window
// (with software GL, tens of milliseconds a frame).
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "hosts/picture/picture_layout.h"
#include "hosts/picture/picture_scaler.h"
#include "hosts/picture/shown_frame.h"

namespace bc {

// The window's title, and how the desktop finds the window.
inline constexpr const char* kWindowTitle = "Bible Circuit";

// Where screenshots go: $XDG_DATA_HOME/bible-circuit/screenshots, or
// ~/.local/share/bible-circuit/screenshots; nullopt without a home folder.
std::optional<std::filesystem::path> screenshotFolder();

// How many times 352x264 the window is: the scale requested, clamped to what
// fits the desktop's usable area, or for 0 the largest that fits, at most 4;
// never below 2, where the 80-column screens can still be read.
int windowScale(int requested, int usableWidth, int usableHeight);

class WindowCanvas;

class WindowDisplay {
public:
    using Clock = std::chrono::steady_clock;

    // Opens at `scale` (see windowScale); with scale 0 and a remembered
    // windowed size, at that size as far as it fits, telling a scale that
    // does not fit.  Throws std::runtime_error when no window can be opened.
    WindowDisplay(int scale, SDL_Point rememberedSize, bool fullscreen,
                  const std::function<void(const std::string&)>& tell);
    ~WindowDisplay();
    WindowDisplay(const WindowDisplay&) = delete;
    WindowDisplay& operator=(const WindowDisplay&) = delete;

    // Shows the screen if anything shown changed since the last frame (or a
    // redraw is due); returns when to look again.
    Clock::time_point refresh(const ScreenView& screen, Clock::time_point now);
    // The window was exposed or resized: draw it all again.
    void redrawSoon() { redraw_ = true; }
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // The window's size in points when it is not fullscreen.
    SDL_Point windowedSize() const;
    // The window's icon: size x size pixels, four bytes RGBA each.
    void setIcon(int size, const std::vector<std::uint8_t>& rgba);
    // Saves the picture as shown, at its size in the window; returns what to
    // tell: where it was saved, or why none was.
    std::string saveScreenshot();
    void setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

private:
    // Scales the whole frame into the picture and presents the window.
    void drawAll();
    // Scales and presents only what shows `frameRegion` of the frame.
    void drawRegion(const PixelRect& frameRegion);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<WindowCanvas> canvas_;
    SDL_Surface* picture_ = nullptr;  // the picture as shown, at its size in the window
    PictureLayout layout_;
    int windowWidth_ = 0;   // the window surface's size when it was last drawn whole
    int windowHeight_ = 0;
    PictureScaler scaler_;
    bool fullscreen_ = false;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;

    const Clock::time_point start_ = Clock::now();
    ShownFrame shown_;
    bool redraw_ = true;
    Clock::time_point lastPresent_{};
};

}  // namespace bc
