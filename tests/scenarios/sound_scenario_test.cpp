// When the game's sounds are queued and when the game goes on, read from the
// trace of a headless run in base ticks.
#include "scenario_fixture.h"

#include <cmath>

namespace bc::test {
namespace {

constexpr double kBaseTickMilliseconds = 2048.0 * 1000.0 / 1193182.0;

class Sounds : public GameScenario {
protected:
    // The base ticks from the event at `from` to each event at or after it
    // that begins with `word`, up to the first event equal to `end`.
    std::vector<long> ticksAfter(const RunResult& result, int from, std::string_view word,
                                 std::string_view end) const {
        std::vector<long> ticks;
        for (std::size_t at = static_cast<std::size_t>(from); at < result.events.size(); ++at) {
            if (result.events[at].rfind(word, 0) == 0) ticks.push_back(ticksBetween(result, from, at));
            if (result.events[at] == end) break;
        }
        return ticks;
    }
    static long ticksBetween(const RunResult& result, int from, std::size_t to) {
        return std::lround((result.eventTimes[to] - result.eventTimes[static_cast<std::size_t>(from)]) /
                           kBaseTickMilliseconds);
    }
};

TEST_F(Sounds, EachRollSoundRecordIsQueuedAsTheOneBeforeEndsAndTheTurnGoesOnDuringTheLastRest) {
    startGame();
    const int roll = plan.roll();
    const RunResult result = play();
    ASSERT_EQ(result.status, 3);
    const std::string rollEvent = "roll " + std::to_string(roll);
    const int firstTone = result.findEvent("tone 5279 66 1");
    ASSERT_GE(firstTone, 0);
    // Tone 1, rest, tone 2, rest, tone 3, rest, tone 4, rest.
    EXPECT_EQ(ticksAfter(result, firstTone, "tone", rollEvent), (std::vector<long>{0, 65, 153, 202, 268, 301, 344, 360}));
    EXPECT_EQ(ticksBetween(result, firstTone, static_cast<std::size_t>(result.findEvent(rollEvent))), 360);
}

TEST_F(Sounds, TheGameGoesOnAfterTheFanfareWhileItsLastNoteIsInItsLastTick) {
    startGame();
    plan.roll();
    plan.chooseForward();
    plan.answer(true);
    const RunResult result = play();
    ASSERT_EQ(result.status, 3);
    const int right = result.findEvent("answer right");
    ASSERT_GE(right, 0);
    const int firstNote = right + 1;
    ASSERT_EQ(result.events[static_cast<std::size_t>(firstNote)].rfind("tone ", 0), 0u);
    const int board = result.findEvent("screen graphics", firstNote);
    ASSERT_GE(board, 0);
    EXPECT_EQ(ticksAfter(result, firstNote, "tone", "screen graphics").size(), 40u);
    // Twenty notes of 31 base ticks, each followed by a gap of 4: the board
    // comes back in the twentieth note's last tick.
    EXPECT_EQ(ticksBetween(result, firstNote, static_cast<std::size_t>(board)), 19 * 35 + 30);
}

}  // namespace
}  // namespace bc::test
