// The window's real size on the screen.
#pragma once

#include <SDL.h>

namespace bc {

// What the window covers, in pixels.  On X11 this is the server's own size:
// when no window manager honours a fullscreen request, the window keeps its
// windowed size while SDL takes it to be the screen's.  Elsewhere SDL's size
// in pixels.
SDL_Point windowPixels(SDL_Window* window);

}  // namespace bc
