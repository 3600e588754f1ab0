/*
 * Fills a window-sized frame with the border colour, then scales the picture into the place the
 * layout gives it.
 */
#include "tools/screenshots/window_picture.h"

#include "hosts/picture/picture_layout.h"
#include "hosts/picture/picture_scaler.h"

namespace bc {

Frame windowPicture(const Frame& frame, int width, int height) {
    Frame window;
    window.width = width;
    window.height = height;
    window.border = frame.border;
    window.pixels.assign(static_cast<std::size_t>(width) * height, frame.border);
    const PictureLayout layout = layoutPicture(frame.width, frame.height, width, height);
    const PixelRect& picture = layout.picture;
    PictureScaler scaler;
    scaler.configure(frame.width, frame.height, layout);
    // Output starts at the picture's top-left pixel: at (10, 20) in a window 640 wide, that is 20
    // * 640 + 10 = 12810.
    scaler.scale(frame, {0, 0, picture.width, picture.height},
                 window.pixels.data() + static_cast<std::ptrdiff_t>(picture.y) * width + picture.x, width);
    return window;
}

}  // namespace bc
