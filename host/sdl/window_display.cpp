/*
 * Shows the emulated screen in an SDL window and saves what it shows as PNG files. refresh()
 * renders into frame_, swaps that with shown_ when the picture differs, and calls draw(). Both
 * draw() and saveScreenshot() work from shown_ alone: currentLayout() places it, and
 * renderScaled() enlarges it into a texture that is then fitted to the final size. redraw_ ties
 * the rest together, since toggling full screen, losing textures or taking a screenshot sets it
 * and the next refresh() that paints clears it.
 */
#include "host/sdl/window_display.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string>

#include "host/png_file.h"

namespace bc {
namespace {

// The most frames a second: a game that draws fast is shown as it settles.
constexpr std::chrono::milliseconds kFrameInterval{16};
// Bounds the automatic choice only; a scale asked for by the caller may be larger.
constexpr int kMaxScale = 4;

// SDL keeps just the latest error text, so this has to be called before any clean-up that could
// replace it.
std::runtime_error sdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

// Each texture is filtered its own way: the frame sharp, the scaled frame smooth.
SDL_Texture* createTexture(SDL_Renderer* renderer, int access, int width, int height, SDL_ScaleMode scaling) {
    // RGB888 takes four bytes a pixel with the top one unused, hence the row lengths of width * 4
    // below. A failed creation comes back as null, which the callers test.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, access, width, height);
    if (texture != nullptr) SDL_SetTextureScaleMode(texture, scaling);
    return texture;
}

// Takes the pointer by reference to null it, so a second call does nothing and the size checks in
// renderScaled() see that a new texture is due.
void destroyTexture(SDL_Texture*& texture) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture = nullptr;
}

// Local time to the second, fifteen characters long. Two calls within one second give the same
// text, so saveScreenshot() numbers the later file.
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::filesystem::path screenshotFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    // A relative or empty XDG_DATA_HOME counts as unset.
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
    }
    return base / "bible-circuit" / "screenshots";
}

// A positive request is returned unchecked. Otherwise the scale grows while the next one still
// fits both ways: were the unit window 640 by 480, an area of 1920 by 1080 would give 2, as 3
// needs a height of 1440. The result is at least 1 even where the unit window does not fit.
int windowScale(int requested, int usableWidth, int usableHeight) {
    if (requested > 0) return requested;
    int scale = 1;
    while (scale < kMaxScale && (scale + 1) * kUnitWindowWidth <= usableWidth &&
           (scale + 1) * kUnitWindowHeight <= usableHeight) {
        ++scale;
    }
    return scale;
}

WindowDisplay::WindowDisplay(int scale, bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlError("no video");
    // Preset to one unit window, so that if the bounds cannot be had the automatic scale comes out
    // as 1.
    SDL_Rect usable{0, 0, kUnitWindowWidth, kUnitWindowHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int factor = windowScale(scale, usable.w, usable.h);
    windowedWidth_ = factor * kUnitWindowWidth;
    windowedHeight_ = factor * kUnitWindowHeight;
    window_ = SDL_CreateWindow("Bible Circuit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowedWidth_,
                               windowedHeight_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        // The destructor does not run when a constructor throws, so each failure undoes the
        // earlier steps itself, after the error text has been taken.
        const std::runtime_error error = sdlError("no window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw error;
    }
    SDL_SetWindowMinimumSize(window_, kUnitWindowWidth, kUnitWindowHeight);
    // renderScaled() draws into a texture, so the renderer is asked for target support; the
    // software renderer is the second choice.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        const std::runtime_error error = sdlError("no renderer");
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw error;
    }
    SDL_RendererInfo info{};
    // The smaller of the two limits bounds both directions. When the renderer reports none, the
    // member keeps its initial value.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
        maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
    }
    if (fullscreen) toggleFullscreen();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

// Textures go before their renderer and the renderer before its window, the reverse of their
// creation.
WindowDisplay::~WindowDisplay() {
    destroyTexture(scaledTexture_);
    destroyTexture(frameTexture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns when to call again if nothing else happens. Blink phases are counted from start_: two
// and a half phases in, the division gives 2, an even phase with blinking parts visible, and the
// next change is due at three.
WindowDisplay::Clock::time_point WindowDisplay::refresh(const ScreenView& screen, Clock::time_point now) {
    const std::int64_t phase = (now - start_) / kBlinkPhase;
    const Clock::time_point nextPhase = start_ + (phase + 1) * kBlinkPhase;
    const std::uint64_t generation = screen.generation();
    if (!redraw_ && generation == shownGeneration_ && phase == shownPhase_) return nextPhase;
    const Clock::time_point earliest = lastPresent_ + kFrameInterval;
    // Too soon after the last picture: nothing is recorded as shown, so the change stays pending.
    // With a picture presented at 100 ms, a call at 105 ms returns 116 ms, or the next phase if
    // that is earlier.
    if (now < earliest) return std::min(earliest, nextPhase);

    const bool visible = phase % 2 == 0;
    screen.render(frame_, RenderOptions{visible, visible});
    // Recorded even if the picture proves unchanged, otherwise each later call would render it
    // again.
    shownGeneration_ = generation;
    shownPhase_ = phase;
    // A new generation or phase need not alter a single pixel; comparing spares the upload and the
    // present.
    const bool same = frame_.width == shown_.width && frame_.height == shown_.height &&
                      frame_.border == shown_.border && frame_.pixels == shown_.pixels;
    if (same && !redraw_) return nextPhase;
    std::swap(frame_, shown_);
    redraw_ = false;
    draw();
    lastPresent_ = now;
    return nextPhase;
}

// Clearing redraw_'s shortcut matters here: the pixels in shown_ are unchanged, so without the
// flag refresh() would find nothing to paint.
void WindowDisplay::texturesLost() {
    destroyTexture(scaledTexture_);
    destroyTexture(frameTexture_);
    scaledWidth_ = 0;
    scaledHeight_ = 0;
    redraw_ = true;
}

// Leaves shown_ enlarged in scaledTexture_: 640 by 400 at factors 2 and 3 becomes 1280 by 1200.
// The enlargement uses the sharp filter, and only the caller's copy out of it is smoothed. False
// means a texture could not be made.
bool WindowDisplay::renderScaled(const PictureLayout& layout) {
    const int width = shown_.width * layout.scaleX;
    const int height = shown_.height * layout.scaleY;
    // Textures are kept between calls and remade when the size changes or an earlier creation
    // failed.
    if (frameTexture_ == nullptr || frameWidth_ != shown_.width || frameHeight_ != shown_.height) {
        destroyTexture(frameTexture_);
        frameTexture_ = createTexture(renderer_, SDL_TEXTUREACCESS_STREAMING, shown_.width, shown_.height,
                                      SDL_ScaleModeNearest);
        frameWidth_ = shown_.width;
        frameHeight_ = shown_.height;
    }
    if (scaledTexture_ == nullptr || scaledWidth_ != width || scaledHeight_ != height) {
        destroyTexture(scaledTexture_);
        scaledTexture_ = createTexture(renderer_, SDL_TEXTUREACCESS_TARGET, width, height, SDL_ScaleModeLinear);
        scaledWidth_ = width;
        scaledHeight_ = height;
    }
    if (frameTexture_ == nullptr || scaledTexture_ == nullptr) return false;
    SDL_UpdateTexture(frameTexture_, nullptr, shown_.pixels.data(), shown_.width * 4);
    SDL_SetRenderTarget(renderer_, scaledTexture_);
    SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
    // The callers expect the window to be the target again; draw() copies and presents straight
    // afterwards.
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

// Measured in output pixels, which on a high-density display can outnumber the window's own units.
PictureLayout WindowDisplay::currentLayout() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return layoutPicture(shown_.width, shown_.height, width, height, maxTextureSize_);
}

void WindowDisplay::draw() {
    const std::uint32_t border = shown_.border;
    // The border is packed as 0xRRGGBB: 0x0000AA gives red 0, green 0, blue 170.
    SDL_SetRenderDrawColor(renderer_, (border >> 16) & 0xFF, (border >> 8) & 0xFF, border & 0xFF, 255);
    SDL_RenderClear(renderer_);
    const PictureLayout layout = currentLayout();
    // With no picture yet, or no textures, the border colour alone is presented.
    if (shown_.width > 0 && renderScaled(layout)) {
        const SDL_Rect picture{layout.picture.x, layout.picture.y, layout.picture.width, layout.picture.height};
        SDL_RenderCopy(renderer_, scaledTexture_, nullptr, &picture);
    }
    SDL_RenderPresent(renderer_);
}

void WindowDisplay::toggleFullscreen() {
    if (!fullscreen_) {
        // Taken before the switch, while it is still the windowed size, to be restored on the way
        // back. fullscreen_ changes only when SDL reports success, so a failed switch can be tried
        // again.
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) fullscreen_ = true;
    } else {
        if (SDL_SetWindowFullscreen(window_, 0) == 0) {
            fullscreen_ = false;
            SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        }
    }
    redraw_ = true;
}

// Repeats the drawing of the window into a texture of the picture's size, so the file has the same
// scaling and smoothing but no border. Does nothing before the first picture.
void WindowDisplay::saveScreenshot() {
    if (shown_.width == 0) return;
    const PictureLayout layout = currentLayout();
    Frame shot;
    shot.width = layout.picture.width;
    shot.height = layout.picture.height;
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
    SDL_Texture* target = createTexture(renderer_, SDL_TEXTUREACCESS_TARGET, shot.width, shot.height,
                                        SDL_ScaleModeLinear);
    bool read = false;
    if (target != nullptr && renderScaled(layout)) {
        SDL_SetRenderTarget(renderer_, target);
        SDL_RenderCopy(renderer_, scaledTexture_, nullptr, nullptr);
        // Reads from the current render target, so it must come before the target is set back to
        // the window.
        read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, shot.pixels.data(),
                                    shot.width * 4) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    destroyTexture(target);
    redraw_ = true;
    if (!read) {
        std::cerr << "bible-circuit: no screenshot: " << SDL_GetError() << '\n';
        return;
    }
    // A failure with folders or files is reported on stderr and goes no further, so the program
    // runs on.
    try {
        const std::filesystem::path folder = screenshotFolder();
        std::filesystem::create_directories(folder);
        const std::string stem = "bible-circuit-" + timestamp();
        std::filesystem::path path = folder / (stem + ".png");
        // Later shots in the same second get -2, -3 and so on, the first name not yet taken.
        for (int n = 2; std::filesystem::exists(path); ++n) path = folder / (stem + "-" + std::to_string(n) + ".png");
        writePngFile(path, shot);
        std::cerr << "bible-circuit: screenshot saved to " << path.string() << '\n';
    } catch (const std::exception& error) {
        std::cerr << "bible-circuit: no screenshot: " << error.what() << '\n';
    }
}

}  // namespace bc
