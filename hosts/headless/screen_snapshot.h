// The text of a headless snapshot: what the screen holds as lines of
// characters, attributes and pixels.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace bc {

struct ScreenSnapshot {
    bool graphics = false;
    int columns = 80;
    std::vector<std::string> textLines;   // 25 lines, UTF-8
    std::vector<std::string> attrLines;   // text screen: 25 lines of hex pairs
    std::vector<std::string> pixelLines;  // graphics screen: 200 lines of digits 0..3
};

// The text lines are the screen's text rows as a player reads them
// (hosts/screen_text): on the graphics screen a cell that holds exactly one
// glyph of the font in colour 3 shows as its character, an empty one as a
// blank, any other as U+FFFD.
ScreenSnapshot snapshotOf(const ScreenContents& contents);
inline ScreenSnapshot takeSnapshot(const ScreenView& screen) { return snapshotOf(screen.contents()); }

}  // namespace bc
