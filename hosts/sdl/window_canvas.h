// Where the window's picture is drawn, and how it reaches the screen.
//
// On X11 the window's own surface, which SDL puts on the screen rectangle by
// rectangle through shared memory.  Elsewhere (Wayland) the window may have
// more pixels than points, two a point on an output of scale 2, while its
// own surface has one pixel a point and would be scaled up by the
// compositor: there the canvas is a surface of the window's real pixels,
// shown through a renderer.
#pragma once

#include <SDL.h>

namespace bc {

class WindowCanvas {
public:
    explicit WindowCanvas(SDL_Window* window);
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    // The pixels to draw into, as large as the window is now; nullptr when
    // there are none.  A new size gives a new, blank surface.
    SDL_Surface* surface();
    // Puts the rectangles of the surface on the screen; none: all of it.
    void present(const SDL_Rect* rects, int count);

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;  // with a canvas of real pixels
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* canvas_ = nullptr;
};

}  // namespace bc
