// The screen's text as a player reads it, row by row: the text screen's
// characters, and on the graphics screen the cells of its 40x25 text grid
// that show a glyph of the font in pixel value 3 (where the text layer
// writes).  The headless snapshots write these rows out; the page reads them
// to a screen reader.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace bc {

// The text of a graphics cell that is neither blank nor a glyph (a piece of
// a picture): U+FFFD.
inline constexpr const char* kNoGlyph = "\xEF\xBF\xBD";

// The 25 rows, UTF-8, each `contents.columns` characters: code page 437
// characters as Unicode (code 0 as a blank), and on the graphics screen an
// empty cell as a blank and a cell that holds no glyph as kNoGlyph.
std::vector<std::string> screenTextRows(const ScreenContents& contents);

// A row as a screen reader is to say it: the words and signs it shows, with
// the frame and line drawing (box-drawing and block characters) and pieces
// of pictures left out, one blank between them; empty when the row shows no
// letter or digit.
std::string spokenRow(const std::string& row);

}  // namespace bc
