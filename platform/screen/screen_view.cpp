// What the host shows: the current screen turned into RGB pixels, and what
// the screen holds for a host that writes it out.
#include "pc/cga_colors.h"
#include "pc/font_8x8.h"
#include "pc/image_format.h"
#include "platform/screen/screen.h"

namespace bc {
namespace {

constexpr int kCell = 8;

// Four frame pixels at once (a vector type of GCC and Clang).
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
// The same, stored anywhere in a frame's pixels.  A store through it is the
// one instruction a 16-byte memcpy compiles to, and under the address
// sanitizer an inline check rather than a call.
using FramePixels4 = std::uint32_t __attribute__((vector_size(16), aligned(4)));

void store4(std::uint32_t* pixels, Pixels4 value) { *reinterpret_cast<FramePixels4*>(pixels) = value; }

// For each glyph row, its lit pixels as all-ones masks in two halves of
// four: a row is then drawn as bg ^ ((fg ^ bg) & mask), without a branch.
constexpr auto kRowMasks = [] {
    std::array<std::array<Pixels4, 2>, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        const auto lit = [bits](int i) { return (bits & (0x80u >> i)) ? 0xFFFFFFFFu : 0u; };
        masks[bits] = {Pixels4{lit(0), lit(1), lit(2), lit(3)}, Pixels4{lit(4), lit(5), lit(6), lit(7)}};
    }
    return masks;
}();

// The line-entry cursor covers the bottom rows of its cell, more of them in
// insert mode.
int firstCursorLine(bool insertMode) { return insertMode ? 4 : 6; }

}  // namespace

void Screen::render(Frame& out, const RenderOptions& options) const {
    std::lock_guard lock(mutex_);
    if (mode_ == ScreenMode::Text) {
        renderText(out, options);
    } else {
        renderGraphics(out, options);
    }
}

void Screen::renderText(Frame& out, const RenderOptions& options) const {
    const int frameWidth = width_ * kCell;
    out.width = frameWidth;
    out.height = kTextRows * kCell;
    out.border = kCgaColors[0];
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < width_; ++column) {
            const std::size_t at = 2 * (static_cast<std::size_t>(row) * width_ + column);
            const std::uint8_t attribute = displayMemory_[at + 1];
            const std::uint32_t back = kCgaColors[(attribute >> 4) & 7];
            const bool hidden = (attribute & 0x80) && !options.blinkVisible;
            const std::uint32_t fore = hidden ? back : kCgaColors[attribute & 15];
            const Pixels4 background{back, back, back, back};
            const Pixels4 ink = Pixels4{fore, fore, fore, fore} ^ background;
            const Glyph& glyph = kFont8x8[displayMemory_[at]];
            std::uint32_t* pixels = out.pixels.data() + static_cast<std::size_t>(row) * kCell * frameWidth +
                                    column * kCell;
            for (int line = 0; line < kCell; ++line, pixels += frameWidth) {
                const auto& mask = kRowMasks[glyph[line]];
                const Pixels4 left = background ^ (ink & mask[0]);
                const Pixels4 right = background ^ (ink & mask[1]);
                store4(pixels, left);
                store4(pixels + 4, right);
            }
        }
    }
    if (options.cursorVisible && entryCursorShown_) {
        const int column = std::min(column_, width_);
        const std::size_t at = 2 * (static_cast<std::size_t>(row_ - 1) * width_ + (column - 1));
        const std::uint32_t ink = kCgaColors[displayMemory_[at + 1] & 15];
        for (int line = firstCursorLine(entryCursorInsert_); line < kCell; ++line) {
            std::uint32_t* pixels = out.pixels.data() +
                                    static_cast<std::size_t>((row_ - 1) * kCell + line) * frameWidth +
                                    (column - 1) * kCell;
            std::fill(pixels, pixels + kCell, ink);
        }
    }
}

void Screen::renderGraphics(Frame& out, const RenderOptions& options) const {
    const auto& inks = colors_.bright ? kBrightPalette : kDimPalette;
    const std::array<std::uint32_t, 4> palette = {
        kCgaColors[colors_.background], kCgaColors[inks[0]], kCgaColors[inks[1]], kCgaColors[inks[2]],
    };
    // Each screen byte holds four pixels: look the four colours up at once.
    std::array<std::array<std::uint32_t, 4>, 256> byteColors;
    for (unsigned byte = 0; byte < 256; ++byte) {
        const auto pixels = static_cast<std::uint8_t>(byte);
        for (int i = 0; i < 4; ++i) byteColors[byte][i] = palette[imageRowPixel(&pixels, i)];
    }
    out.width = kGraphicsWidth;
    out.height = kGraphicsHeight;
    out.border = palette[0];
    out.pixels.resize(static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight);
    std::uint32_t* pixels = out.pixels.data();
    // Plain stores, not a memcpy: the same instructions once unrolled, and
    // under the address sanitizer an inline check rather than a call.
#pragma GCC unroll 16
    for (const std::uint8_t byte : graphics_) {
        const std::array<std::uint32_t, 4>& colors = byteColors[byte];
        pixels[0] = colors[0];
        pixels[1] = colors[1];
        pixels[2] = colors[2];
        pixels[3] = colors[3];
        pixels += 4;
    }
    if (options.cursorVisible && entryCursorShown_) {
        const int column = std::min(column_, width_);
        for (int line = firstCursorLine(entryCursorInsert_); line < kCell; ++line) {
            std::uint32_t* start = out.pixels.data() +
                                   static_cast<std::size_t>((row_ - 1) * kCell + line) * kGraphicsWidth +
                                   (column - 1) * kCell;
            std::fill(start, start + kCell, palette[3]);
        }
    }
}

ScreenContents Screen::contents() const {
    std::lock_guard lock(mutex_);
    ScreenContents contents;
    contents.graphics = mode_ == ScreenMode::Graphics;
    contents.columns = width_;
    if (contents.graphics) {
        contents.pixelBytes.assign(graphics_.begin(), graphics_.end());
    } else {
        contents.cells.assign(displayMemory_.begin(), displayMemory_.begin() + 2 * kTextRows * width_);
    }
    return contents;
}

}  // namespace bc
