// The text layer shared by both screens, and entering and leaving them.
#include "platform/screen/screen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/screen/fail_places.h"
#include "pc/font_8x8.h"
#include "pc/image_format.h"

namespace bc {
namespace {

constexpr int kLastScrollRow = 24;  // row 25 lies outside the scroll area
constexpr std::uint8_t kBlank = 32;
constexpr std::uint8_t kStartAttribute = 7;

// A glyph row of 8 pixels as the graphics screen stores it: each lit pixel
// becomes value 3, so one glyph byte becomes two screen bytes.
constexpr auto kGlyphRowPixels = [] {
    std::array<std::uint16_t, 256> table{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        std::uint16_t pixels = 0;
        for (int i = 0; i < 8; ++i) {
            // Pixel i lands in bits 15-14 down to 1-0, leftmost highest: glyph byte 0x81 lights
            // pixels 0 and 7 and gives 0xC003.
            if (bits & (0x80u >> i)) pixels |= static_cast<std::uint16_t>(3u << (14 - 2 * i));
        }
        table[bits] = pixels;
    }
    return table;
}();

// Fills `count` cells (character, attribute) from `cells` on: one cell,
// then copies of what is filled, doubling, so that the whole display memory
// takes 14 copies rather than a loop over its 8,192 cells (which the fuzzers'
// instrumentation makes slow).
void fillCells(std::uint8_t* cells, std::size_t count, std::uint8_t code, std::uint8_t attribute) {
    if (count == 0) return;
    cells[0] = code;
    cells[1] = attribute;
    // With count 5, filled goes 1, 2, 4, 5. A copy is never longer than the part already filled,
    // so source and target do not overlap, as memcpy requires.
    for (std::size_t filled = 1; filled < count;) {
        const std::size_t more = std::min(filled, count - filled);
        std::memcpy(cells + 2 * filled, cells, 2 * more);
        filled += more;
    }
}

}  // namespace

// The array starts as zero bytes, which are not blanks, so the grid is filled here before anything
// can be shown.
Screen::Screen(Host& host, std::function<void()> bell) : host_(host), bell_(std::move(bell)) {
    startTextGrid(80);
}

// --- Text layer steps (mutex held) ---------------------------------------

void Screen::startTextGrid(int columns) {
    width_ = columns;
    // Fills all 16384 bytes, not just the 4000 or 2000 on show, so no cell of the old layout turns
    // up after a width change. The blanks take the start attribute; attribute_ itself is left
    // alone.
    fillCells(displayMemory_.data(), displayMemory_.size() / 2, kBlank, kStartAttribute);
    row_ = 1;
    column_ = 1;
}

// Rows count from 1 and both ends are included. The blanks take the current attribute, so the
// chosen background colour fills the rows.
void Screen::blankTextRows(int firstRow, int lastRow) {
    if (lastRow < firstRow) return;
    const std::size_t rowCells = static_cast<std::size_t>(width_);
    fillCells(displayMemory_.data() + 2 * rowCells * (firstRow - 1), rowCells * (lastRow - firstRow + 1), kBlank,
              attribute_);
}

// Rows count from 0 here, unlike text rows, and lastRow is included.
void Screen::blankPixelRows(int firstRow, int lastRow) {
    std::fill(graphics_.begin() + firstRow * kGraphicsRowBytes,
              graphics_.begin() + (lastRow + 1) * kGraphicsRowBytes, 0);
}

// Moves rows 2..24 up by one and blanks row 24; row 25 and the cursor stay as they are. The source
// and target overlap, hence memmove.
void Screen::scrollUp() {
    if (mode_ == ScreenMode::Text) {
        const std::size_t rowBytes = 2 * static_cast<std::size_t>(width_);
        std::memmove(displayMemory_.data(), displayMemory_.data() + rowBytes,
                     rowBytes * (kLastScrollRow - 1));
        blankTextRows(kLastScrollRow, kLastScrollRow);
    } else {
        // Pixel rows 8..191 move up by one text row; 184..191 come in blank.
        constexpr int cellRows = 8;
        std::memmove(graphics_.data(), graphics_.data() + cellRows * kGraphicsRowBytes,
                     std::size_t{kGraphicsRowBytes} * cellRows * (kLastScrollRow - 1));
        blankPixelRows(cellRows * (kLastScrollRow - 1), cellRows * kLastScrollRow - 1);
    }
}

// From row 24 or 25 the area scrolls and the cursor ends on row 24, so a line ended on row 25
// moves the cursor up into the scroll area.
void Screen::lineEnd() {
    if (row_ >= kLastScrollRow) {
        scrollUp();
        row_ = kLastScrollRow;
    } else {
        ++row_;
    }
    column_ = 1;
}

// The wrap is put off: the last column leaves column_ at width_ + 1, and only the next character
// ends the line. A character in the last cell of row 24 therefore does not scroll by itself.
void Screen::putCharacter(std::uint8_t code) {
    if (column_ > width_) lineEnd();  // the line-full state
    if (mode_ == ScreenMode::Text) {
        // Two bytes a cell, rows and columns from 1: at width 80, row 2 column 3 is at 2 * (80 +
        // 2) = 164.
        const std::size_t at = 2 * (static_cast<std::size_t>(width_) * (row_ - 1) + (column_ - 1));
        displayMemory_[at] = code;
        displayMemory_[at + 1] = attribute_;
    } else {
        // The attribute plays no part here: lit pixels are value 3 and the others 0, so the glyph
        // overwrites its whole 8x8 cell.
        const Glyph& glyph = kFont8x8[code];
        for (int line = 0; line < 8; ++line) {
            std::uint8_t* at = graphics_.data() + ((row_ - 1) * 8 + line) * kGraphicsRowBytes +
                               (column_ - 1) * 2;
            const std::uint16_t pixels = kGlyphRowPixels[glyph[line]];
            // High byte first, because the leftmost pixels belong in the lower address; the order
            // is spelled out so that it does not depend on the machine's byte order.
            at[0] = static_cast<std::uint8_t>(pixels >> 8);
            at[1] = static_cast<std::uint8_t>(pixels);
        }
    }
    ++column_;
}

// Both writeCode and printText decide by this table. Codes 10 and 13 each end a line, so the pair
// ends two.
CodeEffect effectOfCode(std::uint8_t code) {
    switch (code) {
    case 7: return CodeEffect::Bell;
    case 9: return CodeEffect::Tab;
    case 10:
    case 13: return CodeEffect::LineEnd;
    case 11: return CodeEffect::Home;
    case 12: return CodeEffect::Clear;
    case 28: return CodeEffect::CursorRight;
    case 29: return CodeEffect::CursorLeft;
    case 30: return CodeEffect::CursorUp;
    case 31: return CodeEffect::CursorDown;
    default: return CodeEffect::Shows;
    }
}

void Screen::writeCode(std::uint8_t code) {
    switch (effectOfCode(code)) {
    case CodeEffect::Tab:  // blanks up to the next tab stop: columns 9, 17, 25, ...
        // The test comes after the write, so a tab writes at least one blank: column 9 goes on to
        // 17. From column 79 of 80 it stops at 81, the line-full state; from there the first blank
        // wraps and the tab runs to column 9 of the next row.
        do {
            putCharacter(kBlank);
        } while ((column_ - 1) % 8 != 0);
        break;
    case CodeEffect::LineEnd:
        lineEnd();
        break;
    case CodeEffect::Home:
        row_ = 1;
        column_ = 1;
        break;
    case CodeEffect::Clear:
        if (mode_ == ScreenMode::Text) {
            // Row 25 keeps its contents; clearTextArea is the one that blanks it too.
            blankTextRows(1, kLastScrollRow);
        } else {
            blankPixelRows(0, 8 * kLastScrollRow - 1);
        }
        row_ = 1;
        column_ = 1;
        break;
    case CodeEffect::CursorRight:
        // From the last column or the line-full state the cursor goes to the start of the next
        // row, but on rows 24 and 25 it stays put, and nothing scrolls.
        if (column_ < width_) {
            ++column_;
        } else if (row_ < kLastScrollRow) {
            ++row_;
            column_ = 1;
        }
        break;
    case CodeEffect::CursorLeft:
        // From the line-full state this steps back onto the last column. At column 1 it goes to
        // the end of the row above, except on rows 1 and 25, so row 25 cannot be left this way.
        if (column_ > 1) {
            --column_;
        } else if (row_ != 1 && row_ != kTextRows) {
            --row_;
            column_ = width_;
        }
        break;
    case CodeEffect::CursorUp:
        if (row_ != 1 && row_ != kTextRows) --row_;
        break;
    case CodeEffect::CursorDown:
        // Stops at row 24, so row 25 is reached by locating the cursor there, not by moving down.
        if (row_ < kLastScrollRow) ++row_;
        break;
    case CodeEffect::Bell:  // printText rings it; written here, it shows
    case CodeEffect::Shows:
        putCharacter(code);
        break;
    }
}

// --- Text screen and text layer ------------------------------------------

void Screen::enterTextScreen() {
    {
        // The inner block releases the mutex before the trace call, so the host is not called with
        // it held.
        std::lock_guard lock(mutex_);
        if (mode_ == ScreenMode::Text) return;
        mode_ = ScreenMode::Text;
        attribute_ = kStartAttribute;
        // The text grid keeps the width of the screen left: 40 columns.
        startTextGrid(40);
        changed();
    }
    host_.trace("screen", "text 40");
}

void Screen::setTextWidth(int columns) {
    {
        std::lock_guard lock(mutex_);
        if (columns != 40 && columns != 80) fail(ErrorCode::IllegalFunctionCall, screen_place::kTextWidth);
        // An unchanged width keeps the text and cursor. As the graphics screen is 40 wide, asking
        // for 40 there also ends here, and only 80 is refused.
        if (columns == width_) return;
        // The graphics screen has 40 columns only.
        if (mode_ == ScreenMode::Graphics) {
            fail(ErrorCode::IllegalFunctionCall, screen_place::kTextWidthOnGraphics);
        }
        startTextGrid(columns);
        changed();
    }
    host_.trace("screen", columns == 80 ? "text 80" : "text 40");
}

void Screen::setTextColors(int foreground, int background) {
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
        fail(ErrorCode::IllegalFunctionCall, screen_place::kTextColors);
    }
    std::lock_guard lock(mutex_);
    // Foregrounds 16..31 are colours 0..15 with the blink bit, and backgrounds 8..15 fold onto
    // 0..7: foreground 20 on background 9 gives 4 + 16 + 128 = 148.
    attribute_ = static_cast<std::uint8_t>((foreground % 16) + 16 * (background % 8) +
                                           (foreground >= 16 ? 128 : 0));
}

void Screen::locateCursor(int row, int column) {
    std::lock_guard lock(mutex_);
    if (row < 1 || row > kTextRows || column < 1 || column > width_) {
        fail(ErrorCode::IllegalFunctionCall, screen_place::kLocateCursor);
    }
    row_ = row;
    column_ = column;
    // Moving the cursor alters the picture only while the entry cursor is shown; otherwise the
    // generation stays the same.
    if (entryCursorShown_) changed();
}

void Screen::locateLineFull(int row) {
    std::lock_guard lock(mutex_);
    if (row < 1 || row > kTextRows) fail(ErrorCode::IllegalFunctionCall, screen_place::kLocateCursor);
    row_ = row;
    column_ = width_ + 1;
    if (entryCursorShown_) changed();
}

void Screen::printText(std::string_view text, bool endLine) {
    std::unique_lock lock(mutex_);
    // A text that does not fit the rest of the line starts on the next one.
    const std::size_t room = static_cast<std::size_t>(width_ - column_ + 1);
    // In the line-full state room is 0, so any non-empty text moves on. At column 1 there is no
    // better place, and a longer text wraps in putCharacter. Control codes count towards the size
    // like other characters.
    if (text.size() > room && column_ != 1) lineEnd();
    for (const char c : text) {
        const auto code = static_cast<std::uint8_t>(c);
        if (effectOfCode(code) == CodeEffect::Bell) {
            // The bell may wait for the tone queue: never while holding the lock.
            changed();
            // The generation has just gone up, so a host can already show the text before the bell
            // while the game thread waits in it.
            lock.unlock();
            if (bell_) bell_();
            lock.lock();
        } else {
            writeCode(code);
        }
    }
    if (endLine) lineEnd();
    changed();
}

void Screen::clearTextArea() {
    std::lock_guard lock(mutex_);
    if (mode_ == ScreenMode::Text) {
        // All 25 rows are blanked, in the current attribute, unlike code 12, which spares row 25.
        blankTextRows(1, kTextRows);
    } else {
        blankPixelRows(0, kGraphicsHeight - 1);
    }
    row_ = 1;
    column_ = 1;
    changed();
}

// --- Graphics screen -------------------------------------------------------

void Screen::enterGraphicsScreen() {
    {
        std::lock_guard lock(mutex_);
        if (mode_ == ScreenMode::Graphics) return;
        mode_ = ScreenMode::Graphics;
        // Only the pixels are cleared. Display memory keeps the old text, but enterTextScreen
        // blanks it on the way back.
        graphics_.fill(0);
        colors_ = ColorSelect{0, true};
        width_ = 40;
        row_ = 1;
        column_ = 1;
        changed();
    }
    host_.trace("screen", "graphics");
}

void Screen::setBackgroundColor(int n) {
    if (n < 0 || n > 255) fail(ErrorCode::IllegalFunctionCall, screen_place::kBackgroundColor);
    std::lock_guard lock(mutex_);
    // The number folds modulo 16, and its upper half also selects the bright palette: 9 gives
    // background 9 with bright inks, 17 gives background 1 with dim ones.
    colors_.background = n % 16;
    colors_.bright = n % 16 >= 8;
    changed();
}

// --- Display memory and the entry cursor -----------------------------------

void Screen::writeDisplayMemory(std::size_t offset, std::span<const std::uint8_t> bytes) {
    // Checking the offset first keeps the subtraction from wrapping below zero, and no sum can
    // overflow. An empty span at offset 16384 passes.
    if (offset > displayMemory_.size() || bytes.size() > displayMemory_.size() - offset) {
        fail(ErrorCode::ImageTooLarge, screen_place::kDisplayMemoryEnd);
    }
    std::lock_guard lock(mutex_);
    // The bytes land here in either mode, but only the text screen shows them, and entering it
    // blanks them. Enter the text screen first, then load.
    std::copy(bytes.begin(), bytes.end(), displayMemory_.begin() + static_cast<std::ptrdiff_t>(offset));
    changed();
}

void Screen::showEntryCursor(bool insertMode) {
    std::lock_guard lock(mutex_);
    entryCursorShown_ = true;
    entryCursorInsert_ = insertMode;
    changed();
}

void Screen::hideEntryCursor() {
    std::lock_guard lock(mutex_);
    entryCursorShown_ = false;
    changed();
}

// --- State -------------------------------------------------------------------

ScreenMode Screen::mode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

int Screen::width() const {
    std::lock_guard lock(mutex_);
    return width_;
}

int Screen::cursorRow() const {
    std::lock_guard lock(mutex_);
    return row_;
}

int Screen::cursorColumn() const {
    std::lock_guard lock(mutex_);
    return column_;
}

std::uint8_t Screen::currentAttribute() const {
    std::lock_guard lock(mutex_);
    return attribute_;
}

ColorSelect Screen::colorSelect() const {
    std::lock_guard lock(mutex_);
    return colors_;
}

TextCell Screen::cell(int row, int column) const {
    std::lock_guard lock(mutex_);
    // A position off the grid reads as a default cell, a blank with attribute 7, rather than
    // failing.
    if (row < 1 || row > kTextRows || column < 1 || column > width_) return TextCell{};
    const std::size_t at = 2 * (static_cast<std::size_t>(width_) * (row - 1) + (column - 1));
    return TextCell{displayMemory_[at], displayMemory_[at + 1]};
}

std::uint8_t Screen::pixel(int x, int y) const {
    std::lock_guard lock(mutex_);
    if (x < 0 || x >= kGraphicsWidth || y < 0 || y >= kGraphicsHeight) return 0;
    return imageRowPixel(&graphics_[static_cast<std::size_t>(y) * kGraphicsRowBytes], x);
}

std::uint8_t Screen::displayByte(std::size_t offset) const {
    std::lock_guard lock(mutex_);
    return offset < displayMemory_.size() ? displayMemory_[offset] : 0;
}

// Takes no lock, so a host can poll for changes without holding up the game thread. The acquire
// pairs with the release in changed().
std::uint64_t Screen::generation() const { return generation_.load(std::memory_order_acquire); }

}  // namespace bc
