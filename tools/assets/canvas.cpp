/*
 * Draws shapes, lines, scaled art and text into one screen-sized array of pixel values. The
 * drawing methods all end in set, directly or through fill, so clipping and masking happen in one
 * place. Later drawing overwrites earlier, so the order of calls decides what shows.
 */
#include "tools/assets/canvas.h"

#include <cstdlib>
#include <stdexcept>

#include "pc/font_8x8.h"

namespace bc::assets {

Canvas::Canvas() {
    art_.width = kScreenWidth;
    art_.height = kScreenHeight;
    art_.values.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
}

void Canvas::set(int x, int y, std::uint8_t value) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    // The mask keeps the low two bits, so a value of 4 is stored as 0.
    art_.values[static_cast<std::size_t>(y) * kScreenWidth + x] = value & 3;
}

void Canvas::fill(const Rect& r, std::uint8_t value) {
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) set(x, y, value);
    }
}

void Canvas::ring(const Rect& r, std::uint8_t value) {
    const Rect outer = r.grown(1);
    for (int x = outer.x; x < outer.x + outer.width; ++x) {
        set(x, outer.y, value);
        set(x, outer.y + outer.height - 1, value);
    }
    for (int y = outer.y; y < outer.y + outer.height; ++y) {
        set(outer.x, y, value);
        set(outer.x + outer.width - 1, y, value);
    }
}

// Bresenham's line, with dy kept negative so that one error term serves both axes. From (0, 0) to
// (2, 1) error starts at 1; the first turn steps x and y, the second x alone, giving (0, 0), (1,
// 1) and (2, 1).
void Canvas::line(int x0, int y0, int x1, int y1, std::uint8_t value,
                  const std::function<bool(int x, int y)>& keep) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        if (!keep || keep(x0, y0)) set(x0, y0, value);
        if (x0 == x1 && y0 == y1) return;
        // Both tests use this one value, taken before either step changes error.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// Pixels of value 0 are drawn too and cover what was there. At (10, 20) with scale 2, art pixel
// (3, 1) fills the square from (16, 22).
void Canvas::draw(const PixelArt& art, int x, int y, int scale) {
    for (int row = 0; row < art.height; ++row) {
        for (int column = 0; column < art.width; ++column) {
            fill({x + column * scale, y + row * scale, scale, scale}, art.at(column, row));
        }
    }
}

void Canvas::text(int row, int column, std::string_view cp437Text) {
    // Checked before any pixel is set, so text that fails leaves the picture as it was. Three
    // characters fit from column 38 (37 + 3 = 40) but not from 39.
    if (row < 1 || row > kTextRows || column < 1 ||
        column - 1 + static_cast<int>(cp437Text.size()) > kTextColumns) {
        throw std::out_of_range("text does not fit on its row of the 40x25 grid");
    }
    for (std::size_t i = 0; i < cp437Text.size(); ++i) {
        // char may be signed; without the cast, codes from 128 up could index below the table.
        const Glyph& glyph = kFont8x8[static_cast<std::uint8_t>(cp437Text[i])];
        const int left = (column - 1 + static_cast<int>(i)) * kCellSize;
        const int top = (row - 1) * kCellSize;
        for (int gy = 0; gy < kCellSize; ++gy) {
            // Bit 7 of a glyph row is its leftmost pixel.
            for (int gx = 0; gx < kCellSize; ++gx) {
                set(left + gx, top + gy, (glyph[gy] >> (7 - gx)) & 1 ? 3 : 0);
            }
        }
    }
}

}  // namespace bc::assets
