#include "hosts/sdl/title_notices.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

using namespace std::chrono_literals;
using Clock = TitleNotices::Clock;

// What the window told is in its title for a few seconds, one after another.
TEST(TitleNotices, ShowEachToldThingForAWhileInTurn) {
    TitleNotices notices("Bible Circuit");
    const Clock::time_point start{};
    EXPECT_EQ(notices.titleAt(start), "Bible Circuit");
    EXPECT_EQ(notices.nextChange(), Clock::time_point::max());
    notices.add("screenshot saved to a.png", start);
    notices.add("screenshot saved to b.png", start + 1s);
    EXPECT_EQ(notices.titleAt(start + 1s), "Bible Circuit - screenshot saved to a.png");
    EXPECT_EQ(notices.nextChange(), start + TitleNotices::kShownFor);
    EXPECT_EQ(notices.titleAt(start + TitleNotices::kShownFor), "Bible Circuit - screenshot saved to b.png");
    EXPECT_EQ(notices.nextChange(), start + 2 * TitleNotices::kShownFor);
    // Looked at late, what is over is over.
    EXPECT_EQ(notices.titleAt(start + 3 * TitleNotices::kShownFor), "Bible Circuit");
    EXPECT_EQ(notices.nextChange(), Clock::time_point::max());
    // Something told later is shown from then on.
    notices.add("no sound", start + 1h);
    EXPECT_EQ(notices.titleAt(start + 1h), "Bible Circuit - no sound");
    EXPECT_EQ(notices.nextChange(), start + 1h + TitleNotices::kShownFor);
}

}  // namespace
}  // namespace bc
