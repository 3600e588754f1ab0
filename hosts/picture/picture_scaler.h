// Scales a frame to the size it is shown at, as if it were first enlarged by
// whole numbers (each pixel a block) and then smoothed down bilinearly: the
// pixels stay crisp and even at any window size.  Any rectangle of the
// picture can be computed alone and comes out exactly as in the whole
// picture, so that a frame in which only a few cells changed (the blinking
// cursor) costs only those cells.
#pragma once

#include <cstdint>
#include <vector>

#include "host/host.h"
#include "hosts/picture/picture_layout.h"

namespace bc {

class PictureScaler {
public:
    // A frame of frameWidth x frameHeight shown as layout says (its
    // picture's size and whole-number pre-scale).
    void configure(int frameWidth, int frameHeight, const PictureLayout& layout);

    // The rectangle of the picture that shows any pixel of `frameRegion`.
    PixelRect pictureRegion(const PixelRect& frameRegion) const;

    // Writes the pixels of `region` (in picture coordinates) of `frame` into
    // `out`, the whole picture's pixels, `pitch` pixels a row.
    void scale(const Frame& frame, const PixelRect& region, std::uint32_t* out, int pitch);

private:
    // One output column (or row): the two frame columns it blends and the
    // second one's weight, 0..256.
    struct Tap {
        int first = 0;
        int second = 0;
        int weight = 0;
    };
    static std::vector<Tap> taps(int frameSize, int preScale, int shownSize);
    static std::pair<int, int> shownRange(const std::vector<Tap>& taps, int from, int to);

    int frameWidth_ = 0;
    int frameHeight_ = 0;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    std::vector<std::uint32_t> blendedRows_;  // scratch: frame rows blended across
};

// The smallest rectangle holding every pixel in which two frames of the same
// size differ; empty (width 0) when they are the same.
PixelRect changedRegion(const Frame& before, const Frame& after);

}  // namespace bc
