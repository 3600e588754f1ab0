/*
 * A fake screen is driven through a fixed series of changes and blink phases to check when
 * ShownFrame wants a redraw and what it reports as changed. For each step, due is asked first, and
 * update renders and compares when the answer is yes. Both the screen and the shown frame live
 * through the whole series, so a step's expected region depends on the steps before it.
 */
#include "hosts/picture/shown_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace bc {
namespace {

// A screen of one colour with one blinking pixel and one that the game sets.
struct FakeScreen : ScreenView {
    // The generation number that ShownFrame sees. A change to the fields below has to raise it, or
    // within the same phase the change would go unnoticed.
    std::uint64_t changes = 0;
    int width = 320;
    std::uint32_t border = 0;
    bool blinking = true;
    std::uint32_t setPixel = 0;

    std::uint64_t generation() const override { return changes; }
    void render(Frame& out, const RenderOptions& options) const override {
        out.width = width;
        out.height = 200;
        out.border = border;
        out.pixels.assign(static_cast<std::size_t>(width) * 200, 0x0000AA);
        // In the hidden phase pixel (20, 10) turns black, so a phase change alters the image
        // without a new generation.
        if (blinking && !options.blinkVisible) out.pixels[10 * width + 20] = 0;
        out.pixels[100 * width + 30] = setPixel;
    }
    ScreenContents contents() const override { return {}; }
};

using Kind = ShownFrame::Change::Kind;

// A row of the series: change is applied to the screen, then due is asked for the given phase.
// kind and region matter only if due is true, and region is not compared when kind is None.
struct Step {
    const char* what;
    void (*change)(FakeScreen&);
    std::int64_t phase;
    bool due;
    Kind kind;
    PixelRect region;
};

void nothing(FakeScreen&) {}
void setAPixel(FakeScreen& s) { s.setPixel = 0xFFFFFF, ++s.changes; }
void stopBlinking(FakeScreen& s) { s.blinking = false, ++s.changes; }
void widen(FakeScreen& s) { s.width = 640, ++s.changes; }
void recolourBorder(FakeScreen& s) { s.border = 0x5555FF, ++s.changes; }
// Raises the generation without altering a pixel, which separates being due from having something
// to draw: due must say true, yet update must report None.
void touchWithoutChange(FakeScreen& s) { ++s.changes; }

// Applied in order to one screen, each step updating the frame when due.
const Step kSteps[] = {
    {"the first frame is drawn whole", nothing, 0, true, Kind::All, {0, 0, 320, 200}},
    {"nothing changed in the same phase", nothing, 0, false, Kind::None, {}},
    {"the hidden phase redraws the blinking pixel", nothing, 1, true, Kind::Region, {20, 10, 1, 1}},
    {"a change of the game's redraws its pixel", setAPixel, 1, true, Kind::Region, {30, 100, 1, 1}},
    {"a new generation that shows the same", touchWithoutChange, 1, true, Kind::None, {}},
    {"blinking stops in the visible phase", stopBlinking, 2, true, Kind::Region, {20, 10, 1, 1}},
    {"a phase without blinking draws nothing", nothing, 3, true, Kind::None, {}},
    {"a wider frame is drawn whole", widen, 3, true, Kind::All, {0, 0, 640, 200}},
    {"a new border colour is drawn whole", recolourBorder, 3, true, Kind::All, {0, 0, 640, 200}},
};

TEST(ShownFrame, RendersOnlyWhenDueAndTellsWhatChanged) {
    FakeScreen screen;
    ShownFrame shown;
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.what);
        step.change(screen);
        // A new phase alone makes the frame due, even after blinking has stopped. That is why
        // phase 3 is due but reports None.
        ASSERT_EQ(shown.due(screen, step.phase), step.due);
        if (!step.due) continue;
        const ShownFrame::Change change = shown.update(screen, step.phase);
        EXPECT_EQ(change.kind, step.kind);
        if (step.kind != Kind::None) {
            EXPECT_EQ(change.region, step.region);
        }
        // update must record both the generation and the phase, or the same state would be
        // rendered again and again.
        EXPECT_FALSE(shown.due(screen, step.phase));
        Frame expected;
        // Even phases are the visible ones, and both options follow the phase. This independent
        // rendering checks the kept frame even in steps that report no change.
        screen.render(expected, RenderOptions{step.phase % 2 == 0, step.phase % 2 == 0});
        EXPECT_EQ(shown.frame().pixels, expected.pixels);
        EXPECT_EQ(shown.frame().border, expected.border);
    }
}

}  // namespace
}  // namespace bc
