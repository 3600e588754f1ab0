// Drawing image blocks onto the graphics screen and capturing them from it.
// The screen stores four pixels a byte, as a block's rows do, so a block at
// an x that is a multiple of 4 moves whole bytes; at any other x each screen
// byte takes the end of one block byte and the start of the next.
#include <algorithm>
#include <cstring>

#include "pc/image_format.h"
#include "platform/core/reals.h"
#include "platform/screen/fail_places.h"
#include "platform/screen/screen.h"

namespace bc {
namespace {

// One row of a block drawn into one screen row.  `first` is the screen byte
// of the block's first pixel, `count` the screen bytes the row touches,
// `shift` twice the first pixel's place within its byte; the masks keep the
// screen pixels before and after the block.
struct RowSpan {
    int first;
    int count;
    int shift;
    std::uint8_t firstMask;
    std::uint8_t lastMask;
};

template <typename Combine>
void drawRow(std::uint8_t* screen, const std::uint8_t* row, std::size_t rowBytes, const RowSpan& span,
             Combine combine) {
    // The block's bits that fall into screen byte first + k.
    const auto aligned = [&](int k) -> std::uint8_t {
        if (span.shift == 0) return row[k];
        const unsigned before = k > 0 ? row[k - 1] : 0u;
        const unsigned at = static_cast<std::size_t>(k) < rowBytes ? row[k] : 0u;
        return static_cast<std::uint8_t>((before << (8 - span.shift)) | (at >> span.shift));
    };
    const auto blend = [&](int k, std::uint8_t mask) {
        std::uint8_t& d = screen[span.first + k];
        d = static_cast<std::uint8_t>((d & ~mask) | (combine(d, aligned(k)) & mask));
    };
    if (span.count == 1) {
        blend(0, span.firstMask & span.lastMask);
        return;
    }
    blend(0, span.firstMask);
    std::uint8_t* middle = screen + span.first;
    if (span.shift == 0) {
        for (int k = 1; k < span.count - 1; ++k) middle[k] = combine(middle[k], row[k]);
    } else {
        const int up = 8 - span.shift;
        for (int k = 1; k < span.count - 1; ++k) {
            const auto s = static_cast<std::uint8_t>((row[k - 1] << up) | (row[k] >> span.shift));
            middle[k] = combine(middle[k], s);
        }
    }
    blend(span.count - 1, span.lastMask);
}

template <typename Combine>
void drawBlock(std::uint8_t* screen, int rowPitch, const std::uint8_t* rows, std::size_t rowBytes, int x,
               int y, int w, int h, Combine combine) {
    const int last = x + w - 1;
    const RowSpan span{x / 4, last / 4 - x / 4 + 1, 2 * (x % 4),
                       static_cast<std::uint8_t>(0xFFu >> (2 * (x % 4))),
                       static_cast<std::uint8_t>(0xFFu << (6 - 2 * (last % 4)))};
    for (int j = 0; j < h; ++j) {
        drawRow(screen + (y + j) * rowPitch, rows + j * rowBytes, rowBytes, span, combine);
    }
}

}  // namespace

void Screen::putImage(double x, double y, const BlockStore& store, PutAction action) {
    const int left = roundToInt(x);
    const int top = roundToInt(y);
    std::lock_guard lock(mutex_);
    if (mode_ != ScreenMode::Graphics) fail(ErrorCode::IllegalFunctionCall, screen_place::kPutOnTextScreen);
    const auto bytes = store.bytes();
    if (!store.allocated() || bytes.size() < kImageBlockHeaderBytes) {
        fail(ErrorCode::IllegalFunctionCall, screen_place::kPutNoBlock);
    }
    const ImageBlockSize size = readImageBlockSize(bytes);
    const int height = static_cast<int>(size.height);
    const int w = size.widthPixels();
    if (w == 0 || height == 0 || left < 0 || top < 0 || left + w - 1 >= kGraphicsWidth ||
        top + height - 1 >= kGraphicsHeight) {
        fail(ErrorCode::IllegalFunctionCall, screen_place::kPutOffScreen);
    }
    const std::size_t rowBytes = size.rowBytes();
    if (size.blockBytes() > bytes.size()) {
        fail(ErrorCode::IllegalFunctionCall, screen_place::kPutPastStore);
    }
    const std::uint8_t* rows = bytes.data() + kImageBlockHeaderBytes;
    std::uint8_t* screen = graphics_.data();
    const auto draw = [&](auto combine) {
        drawBlock(screen, kGraphicsRowBytes, rows, rowBytes, left, top, w, height, combine);
    };
    using Byte = std::uint8_t;
    switch (action) {
    case PutAction::Or: draw([](Byte d, Byte s) { return static_cast<Byte>(d | s); }); break;
    case PutAction::And: draw([](Byte d, Byte s) { return static_cast<Byte>(d & s); }); break;
    case PutAction::InvertedCopy: draw([](Byte, Byte s) { return static_cast<Byte>(~s); }); break;
    case PutAction::Copy: draw([](Byte, Byte s) { return s; }); break;
    case PutAction::Xor: draw([](Byte d, Byte s) { return static_cast<Byte>(d ^ s); }); break;
    default: fail(ErrorCode::IllegalFunctionCall, screen_place::kPutAction);
    }
    changed();
}

void Screen::getImage(double x1, double y1, double x2, double y2, BlockStore& store) {
    const int ax = roundToInt(x1), ay = roundToInt(y1), bx = roundToInt(x2), by = roundToInt(y2);
    const int left = std::min(ax, bx), right = std::max(ax, bx);
    const int top = std::min(ay, by), bottom = std::max(ay, by);
    std::lock_guard lock(mutex_);
    if (mode_ != ScreenMode::Graphics) fail(ErrorCode::IllegalFunctionCall, screen_place::kGetOnTextScreen);
    if (left < 0 || top < 0 || right >= kGraphicsWidth || bottom >= kGraphicsHeight) {
        fail(ErrorCode::IllegalFunctionCall, screen_place::kGetOffScreen);
    }
    const int w = right - left + 1;
    const int h = bottom - top + 1;
    const ImageBlockSize size{2 * static_cast<unsigned>(w), static_cast<unsigned>(h)};
    const std::size_t rowBytes = size.rowBytes();
    const auto bytes = store.bytes();
    if (!store.allocated() || bytes.size() < size.blockBytes()) {
        fail(ErrorCode::IllegalFunctionCall, screen_place::kGetStoreTooSmall);
    }
    writeImageBlockSize(bytes, size);
    const int first = left / 4;
    const int shift = 2 * (left % 4);
    const int usedBits = 2 * w - 8 * static_cast<int>(rowBytes - 1);
    const auto lastMask = static_cast<std::uint8_t>(0xFFu << (8 - usedBits));
    for (int j = 0; j < h; ++j) {
        const std::uint8_t* source = graphics_.data() + (top + j) * kGraphicsRowBytes + first;
        std::uint8_t* out = bytes.data() + kImageBlockHeaderBytes + j * rowBytes;
        if (shift == 0) {
            std::memcpy(out, source, rowBytes);
        } else {
            // The byte after the row's last screen byte lies past the screen's edge.
            const std::size_t available = static_cast<std::size_t>(kGraphicsRowBytes - first);
            for (std::size_t k = 0; k < rowBytes; ++k) {
                const unsigned next = k + 1 < available ? source[k + 1] : 0u;
                out[k] = static_cast<std::uint8_t>((source[k] << shift) | (next >> (8 - shift)));
            }
        }
        out[rowBytes - 1] &= lastMask;
    }
}

}  // namespace bc
