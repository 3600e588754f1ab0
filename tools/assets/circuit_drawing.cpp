#include "tools/assets/circuit_drawing.h"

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

}  // namespace

Rect boxInside(int box, const CircuitStyle& style) {
    const BoxPosition p = positionOfBox(box);
    return {p.x, p.y, style.boxWidth, style.boxHeight};
}

void drawCircuit(Canvas& canvas, const CircuitStyle& style) {
    for (int box = 1; box <= kBoxCount; ++box) {
        const Rect from = boxInside(box, style);
        const Rect to = boxInside(box % kBoxCount + 1, style);
        canvas.line(from.x + from.width / 2, from.y + from.height / 2, to.x + to.width / 2, to.y + to.height / 2,
                    style.track, [&style](int x, int y) { return !nearBox(x, y, style, 1); });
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
