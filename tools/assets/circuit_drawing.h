// The board's circuit, drawn from the game's own table of box positions, so
// that the board and the game can never disagree about where a box is.
#pragma once

#include <cstdint>

#include "tools/assets/canvas.h"

namespace bc::assets {

struct CircuitStyle {
    int boxWidth = 0;    // the inside of every box: room for the largest figure
    int boxHeight = 0;
    std::uint8_t frame = 1;          // the frame of an ordinary box
    std::uint8_t categoryFrame = 2;  // the thicker frame of the four category boxes
    std::uint8_t track = 1;          // the path from box to box
};

// The inside of box b (1..22): where a figure or marker standing on it is drawn.
Rect boxInside(int box, const CircuitStyle& style);

// Draws the path that joins the boxes in their order, one pixel thick like
// the frames, then every box frame just outside its inside.  The path and the thick category frames stay off
// every other box's frame and inside.
void drawCircuit(Canvas& canvas, const CircuitStyle& style);

}  // namespace bc::assets
