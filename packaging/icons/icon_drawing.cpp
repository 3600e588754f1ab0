/*
 * Turns two-bit game pictures into square RGBA icons. cropToDrawing and cropRegion each copy part
 * of a source picture into a new CgaPicture; drawSizedIcon chooses between two such pictures by
 * the requested size and hands its choice to drawIcon, which scales, centres and colours it.
 * Pixels stay palette indices 0..3 until drawIcon looks them up in kIconColors. No state is kept
 * between calls, and unusable input ends in std::runtime_error.
 */
#include "packaging/icons/icon_drawing.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <stdexcept>

namespace bc::icons {

CgaPicture cropToDrawing(const CgaPicture& picture) {
    // The box starts inside out, so the first non-zero pixel sets all four edges; right stays -1
    // when there is none.
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) throw std::runtime_error("the picture is empty: every pixel is 0");
    CgaPicture cropped;
    // One of the three counts the inclusive right edge, the other two are the border: left 10 and
    // right 14 give 5 + 2 = 7 columns.
    cropped.width = right - left + 3;
    cropped.height = bottom - top + 3;
    cropped.pixels.assign(static_cast<std::size_t>(cropped.width) * cropped.height, 0);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            cropped.pixels[static_cast<std::size_t>(y - top + 1) * cropped.width + (x - left + 1)] = picture.at(x, y);
        }
    }
    return cropped;
}

RgbaImage drawIcon(const CgaPicture& picture, int size) {
    if (size < 1 || picture.width < 1 || picture.height < 1) throw std::runtime_error("nothing to draw an icon from");
    const int longSide = std::max(picture.width, picture.height);
    // Whole factors upwards keep the pixels equal; downwards every icon pixel
    // takes the picture pixel under its centre.
    const int factor = size / longSide;
    // A 100 x 60 picture at size 48 has factor 0 and is drawn 48 wide and 60 * 48 / 100 = 28 high.
    // The minimum of 1 keeps a very thin picture from vanishing.
    const int drawnWidth = factor >= 1 ? picture.width * factor : std::max(1, picture.width * size / longSide);
    const int drawnHeight = factor >= 1 ? picture.height * factor : std::max(1, picture.height * size / longSide);
    const int left = (size - drawnWidth) / 2;
    const int top = (size - drawnHeight) / 2;

    RgbaImage icon{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
    for (int y = 0; y < drawnHeight; ++y) {
        // The centre (y + 0.5) * height / drawnHeight, doubled to stay in integers. For 60 rows
        // drawn as 28, row 0 reads 60 / 56 = 1 and row 27 reads 3300 / 56 = 58, so the index stays
        // below the height.
        const int sourceY = static_cast<int>((2LL * y + 1) * picture.height / (2LL * drawnHeight));
        for (int x = 0; x < drawnWidth; ++x) {
            const int sourceX = static_cast<int>((2LL * x + 1) * picture.width / (2LL * drawnWidth));
            const std::uint32_t color = kIconColors[picture.at(sourceX, sourceY)];
            std::uint8_t* pixel = &icon.rgba[(static_cast<std::size_t>(top + y) * size + (left + x)) * 4];
            pixel[0] = static_cast<std::uint8_t>(color >> 16);
            pixel[1] = static_cast<std::uint8_t>(color >> 8);
            pixel[2] = static_cast<std::uint8_t>(color);
            pixel[3] = 0xFF;
        }
    }
    return icon;
}

PictureRegion parseRegion(std::string_view text) {
    PictureRegion region;
    int* parts[] = {&region.x, &region.y, &region.width, &region.height};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        const auto [next, error] = std::from_chars(at, end, *parts[i]);
        const bool last = i == 3;
        // The first three numbers must be followed by a comma and the fourth must end the text.
        // Testing next == end before reading *next keeps the read inside the view.
        if (error != std::errc{} || (last ? next != end : next == end || *next != ',')) {
            throw std::runtime_error("a region is X,Y,WIDTH,HEIGHT, not \"" + std::string(text) + "\"");
        }
        at = last ? next : next + 1;
    }
    return region;
}

CgaPicture cropRegion(const CgaPicture& picture, PictureRegion region) {
    if (region.width < 1 || region.height < 1 || region.x < 0 || region.y < 0 ||
        region.x + region.width > picture.width || region.y + region.height > picture.height) {
        throw std::runtime_error("the detail does not lie inside the picture");
    }
    CgaPicture cropped{region.width, region.height, {}};
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) cropped.pixels.push_back(picture.at(x, y));
    }
    return cropped;
}

RgbaImage drawSizedIcon(const CgaPicture& drawing, const CgaPicture& detail, int size) {
    // The same condition as a factor of at least 1 in drawIcon: a drawing with a long side of 100
    // is used from size 100 up, the detail at 99 and below.
    return drawIcon(size >= std::max(drawing.width, drawing.height) ? drawing : detail, size);
}

}  // namespace bc::icons
