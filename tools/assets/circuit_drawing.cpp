#include "tools/assets/circuit_drawing.h"

#include <cstdlib>

#include "game/board_circuit.h"

namespace bc::assets {
namespace {

// True when (x, y) lies within `margin` pixels of the inside of a box other
// than box `except` (margin 1: on its frame or inside).
bool nearBox(int x, int y, const CircuitStyle& style, int margin, int except = 0) {
    for (int box = 1; box <= kBoxCount; ++box) {
        if (box != except && boxInside(box, style).grown(margin).contains(x, y)) return true;
    }
    return false;
}

// A line two pixels thick from (x0, y0) to (x1, y1), kept off every box.
void drawTrackLine(Canvas& canvas, int x0, int y0, int x1, int y1, const CircuitStyle& style) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        for (int by = 0; by < 2; ++by) {
            for (int bx = 0; bx < 2; ++bx) {
                if (!nearBox(x0 + bx, y0 + by, style, 1)) canvas.set(x0 + bx, y0 + by, style.track);
            }
        }
        if (x0 == x1 && y0 == y1) break;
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

}  // namespace

Rect boxInside(int box, const CircuitStyle& style) {
    const BoxPosition p = boxPosition(box);
    return {p.x, p.y, style.boxWidth, style.boxHeight};
}

void drawCircuit(Canvas& canvas, const CircuitStyle& style) {
    for (int box = 1; box <= kBoxCount; ++box) {
        const Rect from = boxInside(box, style);
        const Rect to = boxInside(box % kBoxCount + 1, style);
        drawTrackLine(canvas, from.x + from.width / 2 - 1, from.y + from.height / 2 - 1,
                      to.x + to.width / 2 - 1, to.y + to.height / 2 - 1, style);
    }
    for (int box = 1; box <= kBoxCount; ++box) {
        const Rect inside = boxInside(box, style);
        if (!categoryOfBox(box)) {
            canvas.ring(inside, style.frame);
            continue;
        }
        canvas.ring(inside, style.categoryFrame);
        // The second ring only where it keeps a gap to every other box.
        const Rect outer = inside.grown(2);
        for (int y = outer.y; y < outer.y + outer.height; ++y) {
            for (int x = outer.x; x < outer.x + outer.width; ++x) {
                if (!inside.grown(1).contains(x, y) && !nearBox(x, y, style, 2, box)) {
                    canvas.set(x, y, style.categoryFrame);
                }
            }
        }
    }
}

}  // namespace bc::assets
