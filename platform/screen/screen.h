// The display of the emulated PC: 16384 bytes of display memory holding the
// 80x25 (or 40x25) text screen, the 320x200 four-value graphics screen with
// its colour setting, and the text layer (cursor, printText, scrolling) that
// both screens share.  Operations keep the names the game knows them by.
//
// Thread safety: the game thread calls the operations; a host may read the
// screen through the ScreenView interface from another thread.  One mutex
// guards the state.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "host/host.h"
#include "pc/cga_colors.h"
#include "pc/screen_sizes.h"
#include "platform/screen/block_store.h"

namespace bc {

inline constexpr std::size_t kDisplayMemoryBytes = 16384;
inline constexpr std::uint16_t kDisplaySegment = 0xB800;

enum class ScreenMode { Text, Graphics };

// What printing a code does: a control code acts, and every other code shows
// its character (codes below 32 and 127 as their pictures).
enum class CodeEffect { Shows, Bell, Tab, LineEnd, Home, Clear, CursorRight, CursorLeft, CursorUp, CursorDown };
CodeEffect effectOfCode(std::uint8_t code);

enum class PutAction : int { Or = 0, And = 1, InvertedCopy = 2, Copy = 3, Xor = 4 };

struct ColorSelect {
    int background = 0;  // 0..15, a kCgaColors index
    bool bright = true;
};

struct TextCell {
    std::uint8_t character = 32;
    std::uint8_t attribute = 7;
};

class Screen : public ScreenView {
public:
    // bell: the console bell (the speaker's, which waits for tones to end).
    Screen(Host& host, std::function<void()> bell);

    // Text screen and text layer.
    void enterTextScreen();
    void setTextWidth(int columns);               // 40 or 80
    void setTextColors(int foreground, int background);
    void locateCursor(int row, int column);
    // The cursor past the last column of a row: the line-full state that
    // writing the row's last character leaves, in which the next character
    // starts the next row.
    void locateLineFull(int row);
    void printText(std::string_view text, bool endLine);
    void clearTextArea();

    // Graphics screen and image blocks.  Positions are rounded half to even.
    void enterGraphicsScreen();
    void setBackgroundColor(int n);
    void putImage(double x, double y, const BlockStore& store, PutAction action);
    void getImage(double x1, double y1, double x2, double y2, BlockStore& store);

    // Display memory, as memory-image files load into it.
    void writeDisplayMemory(std::size_t offset, std::span<const std::uint8_t> bytes);

    // The line-entry cursor, shown at the text cursor while a line is edited.
    void showEntryCursor(bool insertMode);
    void hideEntryCursor();

    // State, for the line entry, the fatal report and tests.
    ScreenMode mode() const;
    int width() const;          // 40 or 80
    int cursorRow() const;      // 1..25
    int cursorColumn() const;   // 1..width+1 (width+1 is the line-full state)
    std::uint8_t currentAttribute() const;
    ColorSelect colorSelect() const;
    TextCell cell(int row, int column) const;   // text screen
    std::uint8_t pixel(int x, int y) const;     // graphics screen, 0..3
    std::uint8_t displayByte(std::size_t offset) const;

    // ScreenView
    std::uint64_t generation() const override;
    void render(Frame& out, const RenderOptions& options) const override;
    ScreenContents contents() const override;

private:
    // The graphics screen as the adapter holds it: 80 bytes a pixel row, four
    // pixels a byte, the leftmost in bits 7-6.
    static constexpr std::size_t kGraphicsBytes = std::size_t{kGraphicsRowBytes} * kGraphicsHeight;

    // Text layer steps; the caller holds the mutex.
    void startTextGrid(int columns);
    void writeCode(std::uint8_t code);
    void putCharacter(std::uint8_t code);
    void lineEnd();
    void scrollUp();
    void blankTextRows(int firstRow, int lastRow);
    void blankPixelRows(int firstRow, int lastRow);
    void changed() { generation_.fetch_add(1, std::memory_order_release); }

    void renderText(Frame& out, const RenderOptions& options) const;
    void renderGraphics(Frame& out, const RenderOptions& options) const;

    Host& host_;
    std::function<void()> bell_;
    mutable std::mutex mutex_;
    std::atomic<std::uint64_t> generation_{0};

    ScreenMode mode_ = ScreenMode::Text;
    int width_ = 80;
    int row_ = 1;
    int column_ = 1;
    std::uint8_t attribute_ = 7;
    ColorSelect colors_;
    bool entryCursorShown_ = false;
    bool entryCursorInsert_ = false;
    std::array<std::uint8_t, kDisplayMemoryBytes> displayMemory_{};
    std::array<std::uint8_t, kGraphicsBytes> graphics_{};
};

}  // namespace bc
