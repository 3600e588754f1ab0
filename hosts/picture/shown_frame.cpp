/*
 * Renders into a spare frame, swaps it with the shown one and reports the difference.
 */
#include "hosts/picture/shown_frame.h"

#include <utility>

#include "hosts/picture/blink_phase.h"
#include "hosts/picture/picture_scaler.h"

namespace bc {

bool ShownFrame::due(const ScreenView& screen, std::int64_t phase) const {
    // Before the first update() generation_ is empty and unequal to any number, so a frame is due.
    return screen.generation() != generation_ || phase != phase_;
}

ShownFrame::Change ShownFrame::update(const ScreenView& screen, std::int64_t phase) {
    generation_ = screen.generation();
    phase_ = phase;
    const bool visible = blinkPhaseVisible(phase);
    screen.render(rendered_, RenderOptions{visible, visible});
    // changedRegion() compares only size and pixels, so a new border has to be noticed here.
    const bool sameShape = rendered_.width == shown_.width && rendered_.height == shown_.height &&
                           rendered_.border == shown_.border;
    // From here rendered_ holds the old frame, for the comparison and then as the next buffer.
    std::swap(rendered_, shown_);
    if (!sameShape) return {Change::Kind::All, {0, 0, shown_.width, shown_.height}};
    const PixelRect changed = changedRegion(rendered_, shown_);
    if (changed.width == 0) return {};
    return {Change::Kind::Region, changed};
}

}  // namespace bc
