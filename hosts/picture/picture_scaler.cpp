/*
 * Precomputes, for each shown column and row, which two frame pixels it blends and how strongly,
 * then applies those tables to any rectangle. configure() builds the tables and must come before
 * the other methods. pictureRegion() maps changed frame pixels to shown ones, and scale() blends
 * first across and then down. changedRegion() stands apart and finds the frame rectangle to pass
 * in.
 */
#include "hosts/picture/picture_scaler.h"

#include <algorithm>
#include <cmath>

namespace bc {
namespace {

// Each of the three channels of 0x00RRGGBB: a + (b - a) * weight / 256, rounded.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weight) {
    if (weight == 0 || a == b) return a;
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int from = static_cast<int>((a >> shift) & 0xFF);
        const int to = static_cast<int>((b >> shift) & 0xFF);
        // The 128 rounds to the nearest value: from 0 to 255 at weight 128 gives 32768 >> 8 = 128.
        // With weights of 0 to 256 the result stays between the two ends, so no channel spills
        // into the next.
        const int value = from + (((to - from) * weight + 128) >> 8);
        result |= static_cast<std::uint32_t>(value) << shift;
    }
    return result;
}

}  // namespace

// The enlarged picture is never built; its positions are worked out and divided back to frame
// pixels. Two pixels at pre-scale 2 shown as three have centres 0.17, 1.5 and 2.83: the first lies
// inside pixel 0, the second blends both at weight 128, and the third lies inside pixel 1.
std::vector<PictureScaler::Tap> PictureScaler::taps(int frameSize, int preScale, int shownSize) {
    const int scaledSize = frameSize * preScale;
    std::vector<Tap> result(static_cast<std::size_t>(std::max(shownSize, 0)));
    for (int i = 0; i < shownSize; ++i) {
        // The centre of shown pixel i in the enlarged picture, clamped to its edge pixels.
        const double centre = (i + 0.5) * scaledSize / shownSize - 0.5;
        const double position = std::clamp(centre, 0.0, static_cast<double>(scaledSize - 1));
        const int left = static_cast<int>(position);
        const int right = std::min(left + 1, scaledSize - 1);
        Tap& tap = result[static_cast<std::size_t>(i)];
        tap.first = left / preScale;
        tap.second = right / preScale;
        tap.weight = tap.first == tap.second ? 0 : static_cast<int>(std::lround((position - left) * 256));
        // Rounding can reach 256, which is the second pixel alone. Naming it twice keeps
        // shownRange() from counting the first, which adds nothing.
        if (tap.weight == 256) tap = {tap.second, tap.second, 0};
    }
    return result;
}

void PictureScaler::configure(int frameWidth, int frameHeight, const PictureLayout& layout) {
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    columns_ = taps(frameWidth, layout.scaleX, layout.picture.width);
    rows_ = taps(frameHeight, layout.scaleY, layout.picture.height);
}

// The shown pixels, [first, last), that take anything from frame pixels [from, to).
std::pair<int, int> PictureScaler::shownRange(const std::vector<Tap>& taps, int from, int to) {
    // Neither end of a tap ever decreases along the list, so the matches form one run and a search
    // from each end finds its limits. With the taps (0,0), (0,1), (1,1), frame pixel 1 gives [1,
    // 3).
    const auto reaches = [&](const Tap& tap) { return tap.second >= from && tap.first < to; };
    const auto first = std::find_if(taps.begin(), taps.end(), reaches);
    const auto last = std::find_if(taps.rbegin(), taps.rend(), reaches).base();
    if (first >= last) return {0, 0};
    return {static_cast<int>(first - taps.begin()), static_cast<int>(last - taps.begin())};
}

PixelRect PictureScaler::pictureRegion(const PixelRect& frameRegion) const {
    const auto [left, right] = shownRange(columns_, frameRegion.x, frameRegion.x + frameRegion.width);
    const auto [top, bottom] = shownRange(rows_, frameRegion.y, frameRegion.y + frameRegion.height);
    if (left == right || top == bottom) return {};
    return {left, top, right - left, bottom - top};
}

void PictureScaler::scale(const Frame& frame, const PixelRect& region, std::uint32_t* out, int pitch) {
    // A frame of another size than configured would be indexed wrongly by the tables, so `out` is
    // left untouched.
    if (frame.width != frameWidth_ || frame.height != frameHeight_ ||
        frame.pixels.size() < static_cast<std::size_t>(frameWidth_) * frameHeight_ || region.width <= 0 ||
        region.height <= 0) {
        return;
    }
    const int top = region.y;
    // A region reaching past the right or bottom edge is cut off there; one that starts at a
    // negative coordinate is refused whole.
    const int bottom = std::min<int>(region.y + region.height, static_cast<int>(rows_.size()));
    const int left = region.x;
    const int width = std::min<int>(region.width, static_cast<int>(columns_.size()) - left);
    if (top < 0 || left < 0 || top >= bottom || width <= 0) return;

    // Blend across once for each frame row the region's rows take from.
    const int firstRow = rows_[static_cast<std::size_t>(top)].first;
    const int lastRow = rows_[static_cast<std::size_t>(bottom - 1)].second;
    // The scratch keeps its storage between calls. Old contents do no harm, as the loop below
    // fills every row and column of it before use.
    blendedRows_.resize(static_cast<std::size_t>(lastRow - firstRow + 1) * width);
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::uint32_t* source = frame.pixels.data() + static_cast<std::size_t>(row) * frameWidth_;
        std::uint32_t* blended = blendedRows_.data() + static_cast<std::size_t>(row - firstRow) * width;
        for (int x = 0; x < width; ++x) {
            const Tap& tap = columns_[static_cast<std::size_t>(left + x)];
            blended[x] = blend(source[tap.first], source[tap.second], tap.weight);
        }
    }
    for (int y = top; y < bottom; ++y) {
        const Tap& tap = rows_[static_cast<std::size_t>(y)];
        const std::uint32_t* upper = blendedRows_.data() + static_cast<std::size_t>(tap.first - firstRow) * width;
        const std::uint32_t* lower = blendedRows_.data() + static_cast<std::size_t>(tap.second - firstRow) * width;
        // The scratch counts columns from the region's left edge, but `out` is the whole picture,
        // so only the target is shifted by `left`.
        std::uint32_t* target = out + static_cast<std::size_t>(y) * pitch + left;
        for (int x = 0; x < width; ++x) target[x] = blend(upper[x], lower[x], tap.weight);
    }
}

PixelRect changedRegion(const Frame& before, const Frame& after) {
    // Frames of different shape give the same empty result as equal ones, so a caller has to
    // compare the shapes first, as ShownFrame::update() does.
    if (before.width != after.width || before.height != after.height ||
        before.pixels.size() != after.pixels.size() || after.width <= 0) {
        return {};
    }
    int left = after.width;
    int right = -1;
    int top = after.height;
    int bottom = -1;
    for (int y = 0; y < after.height; ++y) {
        const std::uint32_t* a = before.pixels.data() + static_cast<std::size_t>(y) * after.width;
        const std::uint32_t* b = after.pixels.data() + static_cast<std::size_t>(y) * after.width;
        // Rows that pass this test hold at least one difference, which is what stops the two
        // unbounded scans below.
        if (std::equal(a, a + after.width, b)) continue;
        top = std::min(top, y);
        bottom = y;
        int x = 0;
        while (a[x] == b[x]) ++x;
        left = std::min(left, x);
        x = after.width - 1;
        while (a[x] == b[x]) --x;
        right = std::max(right, x);
    }
    if (bottom < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace bc
