/*
 * Turns the contents of a screen into lines of plain text. The character rows are taken for both
 * kinds of screen; then a text screen adds its attributes and a graphics screen its pixels, and
 * the other list stays empty.
 */
#include "hosts/headless/screen_snapshot.h"

#include <cstdio>

#include "hosts/screen_text/screen_text.h"
#include "pc/image_format.h"
#include "pc/screen_sizes.h"

namespace bc {

ScreenSnapshot snapshotOf(const ScreenContents& contents) {
    ScreenSnapshot snapshot;
    snapshot.graphics = contents.graphics;
    snapshot.columns = contents.columns;
    snapshot.textLines = screenTextRows(contents);
    if (!snapshot.graphics) {
        for (int row = 0; row < kTextRows; ++row) {
            std::string attributes;
            for (int column = 0; column < contents.columns; ++column) {
                char hex[3];
                // A cell is two bytes, the attribute second: with 80 columns, row 1, column 2
                // reads byte 2 * 82 + 1 = 165.
                std::snprintf(hex, sizeof hex, "%02X",
                              contents.cells[2 * (static_cast<std::size_t>(row) * contents.columns + column) + 1]);
                attributes += hex;
            }
            snapshot.attrLines.push_back(std::move(attributes));
        }
    }
    if (snapshot.graphics) {
        for (int y = 0; y < kGraphicsHeight; ++y) {
            const std::uint8_t* row = &contents.pixelBytes[static_cast<std::size_t>(y) * kGraphicsRowBytes];
            std::string line(kGraphicsWidth, '0');
            for (int x = 0; x < kGraphicsWidth; ++x) line[x] = static_cast<char>('0' + imageRowPixel(row, x));
            snapshot.pixelLines.push_back(std::move(line));
        }
    }
    return snapshot;
}

}  // namespace bc
