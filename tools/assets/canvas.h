// A full-screen picture being drawn: 320x200 pixel values 0..3, with the few
// drawing steps the board and the setup picture are made of.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "tools/assets/pixel_art.h"

namespace bc::assets {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
// The 40x25 text grid of the graphics screen: 8x8-pixel cells.
inline constexpr int kCellSize = 8;
inline constexpr int kTextColumns = 40;
inline constexpr int kTextRows = 25;

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    // The rectangle grown by d pixels on every side.
    Rect grown(int d) const { return {x - d, y - d, width + 2 * d, height + 2 * d}; }
};

class Canvas {
public:
    Canvas();

    const PixelArt& art() const { return art_; }
    std::uint8_t at(int x, int y) const { return art_.at(x, y); }

    // Pixels off the screen are left alone, so shapes may run off its edges.
    void set(int x, int y, std::uint8_t value);
    void fill(const Rect& r, std::uint8_t value);
    // The one-pixel ring just outside r.
    void ring(const Rect& r, std::uint8_t value);
    // A one-pixel line from (x0, y0) to (x1, y1), both ends included; only the
    // pixels `keep` accepts, when it is given.
    void line(int x0, int y0, int x1, int y1, std::uint8_t value,
              const std::function<bool(int x, int y)>& keep = {});
    // art drawn with its top-left pixel at (x, y), each pixel scale x scale.
    void draw(const PixelArt& art, int x, int y, int scale);
    // Text in the game's 8x8 font from text cell (row, column), both counted
    // from 1, as the game writes it: glyph pixels value 3, the rest of each
    // cell 0.  Fails (std::out_of_range) when the text leaves its row.
    void text(int row, int column, std::string_view cp437Text);

private:
    PixelArt art_;
};

}  // namespace bc::assets
