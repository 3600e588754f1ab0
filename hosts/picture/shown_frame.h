// The frame a real-time host shows, and what of it to draw again: the screen
// is rendered only when its generation or the blink phase changed, and
// compared with the frame shown, so that a blink redraws only the cells that
// changed.
#pragma once

#include <cstdint>
#include <optional>

#include "host/host.h"
#include "hosts/picture/picture_layout.h"

namespace bc {

class ShownFrame {
public:
    struct Change {
        enum class Kind : std::uint8_t {
            None,    // the new frame is the one shown
            Region,  // only `region` of the frame differs
            All,     // its size or border changed: draw it all
        };
        Kind kind = Kind::None;
        PixelRect region;  // in frame pixels
    };

    // Whether the screen may show something else than the frame shown.
    bool due(const ScreenView& screen, std::int64_t phase) const;
    // Renders the screen in `phase`; the result becomes the frame shown.
    Change update(const ScreenView& screen, std::int64_t phase);
    const Frame& frame() const { return shown_; }

private:
    Frame rendered_;
    Frame shown_;
    std::optional<std::uint64_t> generation_;
    std::int64_t phase_ = -1;
};

}  // namespace bc
