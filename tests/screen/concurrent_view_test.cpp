// A window host renders from its own thread while the game draws: every
// frame and snapshot it takes is whole (run under the thread sanitizer too).
#include <atomic>
#include <thread>

#include "screen_fixture.h"

namespace bc::test {
namespace {

using ConcurrentView = ScreenFixture;

// The main thread draws while the presenter renders and takes snapshots of the same screen.
// Failures are counted in an atomic and checked after the join.
TEST_F(ConcurrentView, FramesTakenWhileTheGameDrawsAreWhole) {
    std::atomic<bool> done{false};
    std::atomic<int> broken{0};
    std::thread presenter([&] {
        Frame frame;
        std::uint64_t lastGeneration = 0;
        while (!done.load()) {
            // Read before rendering: if the game draws in between, the frame is newer than the
            // number kept, which costs an extra render but misses no change.
            const std::uint64_t generation = screen.generation();
            if (generation == lastGeneration) {
                std::this_thread::yield();
                continue;
            }
            lastGeneration = generation;
            screen.render(frame, RenderOptions{true, true});
            // Both widths are valid because the game switches between 40 and 80 columns of 8
            // pixels.
            const bool wholeFrame = (frame.width == 320 || frame.width == 640) && frame.height == 200 &&
                                    frame.pixels.size() == static_cast<std::size_t>(frame.width) * 200;
            // The snapshot is a separate look at the screen and may be newer than the frame, so
            // each is judged by itself.
            const ScreenSnapshot snap = takeSnapshot(screen);
            const bool wholeSnapshot = snap.textLines.size() == 25 &&
                                       (snap.graphics ? snap.pixelLines.size() == 200 : snap.attrLines.size() == 25);
            if (!wholeFrame || !wholeSnapshot) broken.fetch_add(1);
        }
    });
    const BlockStore figure = makeBlock(16, 48, [](int i, int j) { return (i + j) % 4; });
    for (int round = 0; round < 200; ++round) {
        screen.enterTextScreen();
        screen.setTextWidth(80);
        screen.showEntryCursor(round % 2 == 0);
        screen.printText("Which book comes first?\a", true);
        screen.hideEntryCursor();
        screen.enterGraphicsScreen();
        // The figure's x runs from 0 to 199, so its 16 columns stay on the screen.
        screen.putImage(round % 300, 8, figure, PutAction::Copy);
        screen.locateCursor(25, 1);
        screen.printText("Roll the die", false);
    }
    // Must come before the join, or the presenter would loop forever.
    done.store(true);
    presenter.join();
    EXPECT_EQ(broken.load(), 0);
    EXPECT_EQ(bells, 200);
}

}  // namespace
}  // namespace bc::test
