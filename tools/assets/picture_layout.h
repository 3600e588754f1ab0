// A full-screen picture described as a list of drawing commands, one a line,
// drawn in order ('#' starts a comment line; numbers are pixels unless said):
//
//   circuit W H FRAME CATEGORY TRACK   the 22 boxes with insides of W x H and
//                                      the path between them (circuit_drawing.h)
//   die-frame W H GAP VALUE            a frame round the W x H die face at the
//                                      game's die position, GAP black pixels
//                                      away from it
//   fill X Y W H VALUE                 a filled rectangle
//   ring X Y W H VALUE                 a frame just outside a rectangle
//   line X0 Y0 X1 Y1 VALUE             a one-pixel line, both ends included
//   picture FILE X Y SCALE             pixel art (pixel_art.h), FILE relative
//                                      to the layout file
//   text ROW COLUMN TEXT               text in 40x25 text cells (the rest of
//                                      the line after one blank, UTF-8)
#pragma once

#include <filesystem>

#include "tools/assets/canvas.h"

namespace bc::assets {

Canvas drawLayout(const std::filesystem::path& layoutFile);

}  // namespace bc::assets
