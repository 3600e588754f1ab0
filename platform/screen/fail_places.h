// Where the display's operations fail, as the fatal-error report shows it:
// one segment for the display module, one offset for each failure.
#pragma once

#include "platform/core/errors.h"

namespace bc::screen_place {

// Shared by all the places below, so the offset alone tells two failures apart and must stay
// unique. The report prints both as four hex digits, 0C10:0010 for the first.
inline constexpr std::uint16_t kSegment = 0x0C10;

inline constexpr FailPlace kLocateCursor{kSegment, 0x0010};
inline constexpr FailPlace kTextColors{kSegment, 0x0020};
inline constexpr FailPlace kTextWidth{kSegment, 0x0030};
inline constexpr FailPlace kTextWidthOnGraphics{kSegment, 0x0034};
inline constexpr FailPlace kBackgroundColor{kSegment, 0x0040};
inline constexpr FailPlace kPutOnTextScreen{kSegment, 0x0050};
// The store is not allocated, or too small to hold even a block's header.
inline constexpr FailPlace kPutNoBlock{kSegment, 0x0054};
// Also used for a block whose width or height is zero.
inline constexpr FailPlace kPutOffScreen{kSegment, 0x0058};
// The size in the block's header asks for more bytes than the store has.
inline constexpr FailPlace kPutPastStore{kSegment, 0x005C};
inline constexpr FailPlace kPutAction{kSegment, 0x005E};
inline constexpr FailPlace kGetOnTextScreen{kSegment, 0x0060};
inline constexpr FailPlace kGetOffScreen{kSegment, 0x0064};
// Covers a store that was not allocated too; it is raised before anything is written.
inline constexpr FailPlace kGetStoreTooSmall{kSegment, 0x0068};
inline constexpr FailPlace kDisplayMemoryEnd{kSegment, 0x0070};

inline constexpr FailPlace kImageOpenForStore{kSegment, 0x0080};
inline constexpr FailPlace kImageOpenForScreen{kSegment, 0x0084};
inline constexpr FailPlace kImageShortHeader{kSegment, 0x0088};
inline constexpr FailPlace kImageShortData{kSegment, 0x008C};
inline constexpr FailPlace kImageTooLargeForStore{kSegment, 0x0090};
inline constexpr FailPlace kImageTooLargeForScreen{kSegment, 0x0094};
inline constexpr FailPlace kImageNotDisplayMemory{kSegment, 0x0098};

}  // namespace bc::screen_place
