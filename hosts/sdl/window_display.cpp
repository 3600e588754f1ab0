/*
 * Opens the game's window, keeps a scaled copy of the screen in picture_ and brings the window up
 * to date from it. refresh() is the way in: it decides whether anything is due, then draws either
 * the whole window or one region, and returns when to call again. drawAll() sets up the layout,
 * the scaler and picture_ that drawRegion() and saveScreenshot() depend on. Resizes, exposures and
 * fullscreen switches draw nothing themselves; they set redraw_, which the next refresh() that is
 * not held back acts on.
 */
#include "hosts/sdl/window_display.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>

#include "hosts/formats/file_targets.h"
#include "hosts/formats/png_file.h"
#include "hosts/formats/user_folders.h"
#include "hosts/picture/blink_phase.h"
#include "hosts/sdl/window_canvas.h"
#include "hosts/sdl/window_pixels.h"

namespace bc {
namespace {

// The most frames a second: a game that draws fast is shown as it settles.
constexpr std::chrono::milliseconds kFrameInterval{16};
// At scale 1 the 80-column screens have four pixels a character.
constexpr int kMinScale = 2;
constexpr int kLargestDefaultScale = 4;
constexpr int kMaxScale = 8;

// Reads SDL's last error at the moment of the call, so it has to run before other SDL calls can
// replace that text.
std::runtime_error sdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }


// Resolves to one second, so two screenshots can get the same stamp; saveScreenshot() then adds a
// number.
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::optional<std::filesystem::path> screenshotFolder() {
    const std::optional<std::filesystem::path> data = userFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
    if (!data) return std::nullopt;
    return *data / "bible-circuit" / "screenshots";
}

// For a usable area of 1920x1040, scale 3 (1056x792) fits and scale 4 (1408x1056) is too high, so
// `fitting` is 3: a request of 0 or 5 gives 3 and a request of 1 gives 2. `fitting` starts at
// kMinScale even on a smaller screen, which keeps the bounds of the clamp in order.
int windowScale(int requested, int usableWidth, int usableHeight) {
    int fitting = kMinScale;
    while (fitting < kMaxScale && (fitting + 1) * kUnitWindowWidth <= usableWidth &&
           (fitting + 1) * kUnitWindowHeight <= usableHeight) {
        ++fitting;
    }
    if (requested <= 0) return std::min(fitting, kLargestDefaultScale);
    return std::clamp(requested, kMinScale, fitting);
}

WindowDisplay::WindowDisplay(int scale, SDL_Point rememberedSize, bool fullscreen,
                             const std::function<void(const std::string&)>& tell) {
    // The destructor does not run when a constructor throws, so the later failure paths here each
    // shut the video subsystem down by hand.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlError("no video");
    // Without a display SDL falls back to drawing off screen, where nobody
    // would see the game: unless asked for by name, that is no window.
    const char* chosen = SDL_GetCurrentVideoDriver();
    if (chosen != nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr &&
        (std::string_view(chosen) == "offscreen" || std::string_view(chosen) == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display to show a window on");
    }
    // X11 puts the window's surface on the screen itself, rectangle by
    // rectangle, through shared memory; SDL would otherwise route it through
    // a renderer that copies the whole window each time.  Other drivers have
    // only that route.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "x11") {
        // At default priority, a value for this hint in the environment still wins.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    // Starts at one unit, so that if the query fails and leaves it alone, windowScale() settles on
    // the smallest scale.
    SDL_Rect usable{0, 0, kUnitWindowWidth, kUnitWindowHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int factor = windowScale(scale, usable.w, usable.h);
    if (scale > factor) {
        tell("--scale " + std::to_string(scale) + " does not fit the screen (" + std::to_string(usable.w) + "x" +
             std::to_string(usable.h) + "): the window opens at scale " + std::to_string(factor));
    }
    windowedWidth_ = factor * kUnitWindowWidth;
    windowedHeight_ = factor * kUnitWindowHeight;
    if (scale == 0 && rememberedSize.x > 0 && rememberedSize.y > 0) {
        // The upper bound is raised to the minimum size where the screen is smaller, because
        // std::clamp needs its low bound not above its high one. On a 1920 wide area a remembered
        // width of 3000 becomes 1920, and one of 500 becomes 704.
        windowedWidth_ = std::clamp(rememberedSize.x, kMinScale * kUnitWindowWidth,
                                    std::max(usable.w, kMinScale * kUnitWindowWidth));
        windowedHeight_ = std::clamp(rememberedSize.y, kMinScale * kUnitWindowHeight,
                                     std::max(usable.h, kMinScale * kUnitWindowHeight));
    }
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowedWidth_,
                               windowedHeight_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ != nullptr) canvas_ = std::make_unique<WindowCanvas>(window_);
    SDL_Surface* surface = canvas_ != nullptr ? canvas_->surface() : nullptr;
    if (surface == nullptr) {
        canvas_.reset();
        // The message is captured before the window and the subsystem are torn down, as those
        // calls may change SDL's error.
        const std::runtime_error error = sdlError("no window");
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw error;
    }
    SDL_SetWindowMinimumSize(window_, kMinScale * kUnitWindowWidth, kMinScale * kUnitWindowHeight);
    if (fullscreen) toggleFullscreen();
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    canvas_->present(nullptr, 0);
}

WindowDisplay::~WindowDisplay() {
    SDL_FreeSurface(picture_);
    // The canvas may own a renderer made for this window, so it is released before the window, and
    // the subsystem last.
    canvas_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowDisplay::Clock::time_point WindowDisplay::refresh(const ScreenView& screen, Clock::time_point now) {
    // Phases are counted from start_, and the start of the next one is the latest moment the
    // caller should look again, even if the screen stays the same.
    const std::int64_t phase = blinkPhaseAt(now - start_);
    const Clock::time_point nextPhase = start_ + blinkPhaseStart(phase + 1);
    if (!redraw_ && !shown_.due(screen, phase)) return nextPhase;
    const Clock::time_point earliest = lastPresent_ + kFrameInterval;
    // Too soon after the last frame: if that was at 100 ms and a change is seen at 105 ms, the
    // caller is told 116 ms, or the next phase if that comes first. Returning before update()
    // leaves the change to be found by a later call.
    if (now < earliest) return std::min(earliest, nextPhase);

    const ShownFrame::Change change = shown_.update(screen, phase);
    // A pending redraw overrides a smaller change or none, since the window's old content can't be
    // built upon.
    if (redraw_ || change.kind == ShownFrame::Change::Kind::All) {
        drawAll();
    } else if (change.kind == ShownFrame::Change::Kind::Region) {
        drawRegion(change.region);
    } else {
        return nextPhase;
    }
    lastPresent_ = now;
    return nextPhase;
}

void WindowDisplay::drawAll() {
    redraw_ = false;
    SDL_Surface* window = canvas_->surface();
    if (window == nullptr) {
        // Set again so that a later refresh() retries once the window has pixels to draw into.
        redraw_ = true;
        return;
    }
    const Frame& frame = shown_.frame();
    const std::uint32_t border = frame.border;
    // The border colour is packed as 0xRRGGBB. It fills the whole surface first, and what the
    // picture leaves uncovered stays as the bars.
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, (border >> 16) & 0xFF, (border >> 8) & 0xFF, border & 0xFF));
    // Laid out for what the window really shows, which an unhonoured fullscreen leaves smaller than its surface.
    const SDL_Point real = windowPixels(window_);
    // With a surface of 1920x1080 but a real window of 1056x792, the picture is laid out within
    // 1056x792 and stays in view.
    layout_ = layoutPicture(frame.width, frame.height, std::min(window->w, real.x), std::min(window->h, real.y));
    const PixelRect& shown = layout_.picture;
    // A frame of width 0 holds no picture, so only the border is shown.
    if (frame.width > 0) {
        if (picture_ == nullptr || picture_->w != shown.width || picture_->h != shown.height) {
            SDL_FreeSurface(picture_);
            picture_ = SDL_CreateRGBSurfaceWithFormat(0, shown.width, shown.height, 32, SDL_PIXELFORMAT_RGB888);
        }
        scaler_.configure(frame.width, frame.height, layout_);
        if (picture_ != nullptr) {
            // The scaler steps in 32-bit pixels while SDL's pitch is in bytes, hence the division
            // by 4.
            scaler_.scale(frame, {0, 0, shown.width, shown.height}, static_cast<std::uint32_t*>(picture_->pixels),
                          picture_->pitch / 4);
            SDL_Rect target{shown.x, shown.y, shown.width, shown.height};
            SDL_BlitSurface(picture_, nullptr, window, &target);
        }
    }
    // Kept for drawRegion(), which compares them to notice a surface replaced by a resize.
    windowWidth_ = window->w;
    windowHeight_ = window->h;
    canvas_->present(nullptr, 0);
}

void WindowDisplay::drawRegion(const PixelRect& frameRegion) {
    SDL_Surface* window = canvas_->surface();
    // A window resized since the last whole frame has a new, blank surface.
    if (window == nullptr || picture_ == nullptr || window->w != windowWidth_ || window->h != windowHeight_) {
        drawAll();
        return;
    }
    // Turns frame coordinates into picture coordinates with the scaling set by the last drawAll().
    const PixelRect region = scaler_.pictureRegion(frameRegion);
    if (region.width == 0) return;
    scaler_.scale(shown_.frame(), region, static_cast<std::uint32_t*>(picture_->pixels), picture_->pitch / 4);
    SDL_Rect source{region.x, region.y, region.width, region.height};
    // The picture sits inside the window, so its offset is added: with the picture at x 160, a
    // region at x 40 lands at 200. The blit clips `target` to what it wrote, and just that is
    // presented.
    SDL_Rect target{layout_.picture.x + region.x, layout_.picture.y + region.y, region.width, region.height};
    SDL_BlitSurface(picture_, &source, window, &target);
    canvas_->present(&target, 1);
}

void WindowDisplay::setIcon(int size, const std::vector<std::uint8_t>& rgba) {
    // A size of 32 needs 32 * 32 * 4 = 4096 bytes; with any other length the icon is left as it
    // was, as SDL would read pixels by `size` alone.
    if (rgba.size() != static_cast<std::size_t>(size) * size * 4) return;
    // This surface borrows the bytes of `rgba` without copying them. SDL_SetWindowIcon makes its
    // own copy, so both may go afterwards.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), size, size, 32,
                                                           size * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

SDL_Point WindowDisplay::windowedSize() const {
    // SDL would report the fullscreen size here, so the size stored by toggleFullscreen() is given
    // instead.
    if (fullscreen_) return {windowedWidth_, windowedHeight_};
    SDL_Point size{windowedWidth_, windowedHeight_};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void WindowDisplay::toggleFullscreen() {
    if (!fullscreen_) {
        // Stored before the switch, while SDL still reports the windowed size. If SDL refuses the
        // switch, fullscreen_ keeps its value and the next call tries the same direction again.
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

std::string WindowDisplay::saveScreenshot() {
    if (picture_ == nullptr || shown_.frame().width == 0) return "no screenshot: nothing is shown yet";
    const std::optional<std::filesystem::path> folder = screenshotFolder();
    // Not into whatever folder the program was started from.
    if (!folder) return "no screenshot: HOME names no folder to keep it in";
    Frame shot;
    shot.width = picture_->w;
    shot.height = picture_->h;
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y) {
        // Copied row by row, because SDL may pad its rows while the frame's pixels are packed
        // without gaps.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(picture_->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * picture_->pitch);
        std::copy(row, row + shot.width, shot.pixels.begin() + static_cast<std::ptrdiff_t>(y) * shot.width);
    }
    std::filesystem::path partial;
    try {
        std::filesystem::create_directories(*folder);
        const std::string stem = "bible-circuit-" + timestamp();
        std::filesystem::path path = *folder / (stem + ".png");
        // A name nothing stands at, not even a link that leads nowhere.
        const auto taken = [](const std::filesystem::path& name) {
            std::error_code error;
            return std::filesystem::symlink_status(name, error).type() != std::filesystem::file_type::not_found;
        };
        // The first name has no number, so the second screenshot within one second ends in "-2".
        for (int n = 2; taken(path); ++n) path = *folder / (stem + "-" + std::to_string(n) + ".png");
        // Written aside and renamed, so that the file appears only whole.
        partial = path;
        partial += ".part";
        writePngFile(partial, shot);
        std::filesystem::rename(partial, path);
        return "screenshot saved to " + path.string();
    } catch (const std::exception& error) {
        // `partial` is still empty when creating the folder failed, and then there is no file to
        // remove.
        if (!partial.empty()) removeFailedFile(partial);
        return std::string("no screenshot: ") + error.what();
    }
}

}  // namespace bc
