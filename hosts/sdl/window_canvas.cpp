/*
 * Hands out one surface to draw into and puts it on the screen by one of two routes, settled in
 * the constructor: the window's own surface when there is no renderer, otherwise a surface in
 * memory uploaded to a streaming texture. surface() has to come before present(), because it
 * creates the canvas and texture and replaces them when the output size changes. A surface pointer
 * is therefore good only until the next call of surface().
 */
#include "hosts/sdl/window_canvas.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bc {

WindowCanvas::WindowCanvas(SDL_Window* window) : window_(window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "x11") return;
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
}

WindowCanvas::~WindowCanvas() {
    SDL_FreeSurface(canvas_);
    // The texture goes before its renderer, since destroying a renderer frees its textures too.
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
}

SDL_Surface* WindowCanvas::surface() {
    // Without a renderer (X11, or none to be had) the window's own surface.
    if (renderer_ == nullptr) return SDL_GetWindowSurface(window_);
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return nullptr;
    // At an unchanged size the same surface comes back with its pixels kept, which drawing by
    // region relies on.
    if (canvas_ != nullptr && canvas_->w == width && canvas_->h == height) return canvas_;
    SDL_FreeSurface(canvas_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (canvas_ == nullptr || texture_ == nullptr) return nullptr;
    SDL_FillRect(canvas_, nullptr, SDL_MapRGB(canvas_->format, 0, 0, 0));
    return canvas_;
}

void WindowCanvas::present(const SDL_Rect* rects, int count) {
    if (renderer_ == nullptr) {
        if (count == 0) {
            SDL_UpdateWindowSurface(window_);
        } else {
            SDL_UpdateWindowSurfaceRects(window_, rects, count);
        }
        return;
    }
    if (canvas_ == nullptr || texture_ == nullptr) return;
    if (count == 0) {
        SDL_UpdateTexture(texture_, nullptr, canvas_->pixels, canvas_->pitch);
    } else {
        for (int i = 0; i < count; ++i) {
            // Start of the rectangle's first pixel in bytes: with a pitch of 2560, x 10 and y 2
            // give 2 * 2560 + 10 * 4 = 5160.
            const auto* pixels = static_cast<const std::uint8_t*>(canvas_->pixels) +
                                 static_cast<std::ptrdiff_t>(rects[i].y) * canvas_->pitch + rects[i].x * 4;
            SDL_UpdateTexture(texture_, &rects[i], pixels, canvas_->pitch);
        }
    }
    // The whole texture is copied even after a small update, because the back buffer's content
    // can't be relied on after a present.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace bc
