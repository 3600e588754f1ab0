/*
 * Asks SDL for the window's size in pixels and, where the window belongs to X11, replaces it with
 * the size the server reports.
 */
#include "hosts/sdl/window_pixels.h"

#include <SDL_syswm.h>

namespace bc {

SDL_Point windowPixels(SDL_Window* window) {
    SDL_Point size{0, 0};
    SDL_GetWindowSizeInPixels(window, &size.x, &size.y);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads the version from the structure, so it is filled in before the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height, &border,
                         &depth) != 0) {
            // XGetGeometry returns 0 on failure, and SDL's size then stands.
            size = {static_cast<int>(width), static_cast<int>(height)};
        }
    }
#endif
    return size;
}

}  // namespace bc
