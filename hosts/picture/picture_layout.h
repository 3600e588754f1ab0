// Where the picture goes in the window (or page): a 4:3 frame, as a CGA monitor showed
// both the 320x200 and the 640x200 screens, with a border round it, centred
// in whatever size the window has.  The picture is first scaled up by whole
// numbers (nearest neighbour) to at least the size it is shown at, then
// smoothed down to that size, so that its pixels stay crisp and even.
#pragma once

namespace bc {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PictureLayout {
    PixelRect picture;   // in output pixels; the rest of the output shows the border
    int scaleX = 1;      // whole-number pre-scale of the frame
    int scaleY = 1;
};

// The picture with its border fills the largest 4:3 area of the output; the
// border takes 1/22 of that area's height (and width) on each side.
inline constexpr int kBorderParts = 22;

// The window size (in points) at pre-scale factor 1: 320x240 of picture
// and its border.
inline constexpr int kUnitWindowWidth = 352;
inline constexpr int kUnitWindowHeight = 264;

// frameWidth x frameHeight: the frame as rendered; outputWidth x
// outputHeight: the window's size in pixels.
PictureLayout layoutPicture(int frameWidth, int frameHeight, int outputWidth, int outputHeight);

}  // namespace bc
