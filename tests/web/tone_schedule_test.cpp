/*
 * Checks how ToneSchedule turns passing cycles into base ticks played from a queue and into a list
 * of divisor changes. FakeQueue plays the queue's part, and advance collects what the schedule
 * reports up to a given time as pairs of tick number and divisor, 0 meaning silence.
 */
#include "host/web/tone_schedule.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

namespace bc {
namespace {

// A tone queue of records (divisor, base ticks), played from its front.
struct FakeQueue : ToneSource {
    std::deque<std::pair<std::uint16_t, int>> records;
    // Counts calls on an empty queue too, so it shows whether idle ticks reach the queue.
    int ticksPlayed = 0;

    bool playbackActive() const override { return !records.empty(); }
    std::uint16_t soundingDivisor() const override { return records.empty() ? 0 : records.front().first; }
    void elapseBaseTick() override {
        ++ticksPlayed;
        // A record leaves on its last tick, so a count of n sounds for n ticks. Counts must start
        // at 1 or more, as 0 would go to -1 and never leave.
        if (!records.empty() && --records.front().second == 0) records.pop_front();
    }
};

using Changes = std::vector<std::pair<std::int64_t, std::uint16_t>>;

Changes advance(ToneSchedule& schedule, Cycles now) {
    Changes changes;
    schedule.advanceTo(now, [&](std::int64_t tick, std::uint16_t divisor) { changes.emplace_back(tick, divisor); });
    return changes;
}

TEST(ToneSchedule, PlaysEachRecordForExactlyItsTicksFromTheTickEndAfterItWasQueued) {
    FakeQueue queue;
    ToneSchedule schedule(queue);
    EXPECT_EQ(advance(schedule, 10 * kBaseTickCycles + 5), Changes{});
    EXPECT_EQ(schedule.nextTickEnd(), kNoDeadline);
    queue.records = {{1000, 3}, {0, 2}, {500, 1}};
    // Tick end 10 has passed, so the first record starts at 11. Its 3 ticks last to 14, the
    // silence's 2 to 16 and the last record's single tick to 17.
    EXPECT_EQ(schedule.nextTickEnd(), ToneSchedule::tickEnd(11));
    // Looked at late, in one go: every tick end in between is played.
    EXPECT_EQ(advance(schedule, 20 * kBaseTickCycles),
              (Changes{{11, 1000}, {14, 0}, {16, 500}, {17, 0}}));
    EXPECT_EQ(queue.ticksPlayed, 6);
    EXPECT_EQ(schedule.nextTickEnd(), kNoDeadline);
}

TEST(ToneSchedule, LooksTickByTickGiveTheSameChangesAsOneLateLook) {
    const std::deque<std::pair<std::uint16_t, int>> records{{1000, 2}, {1000, 1}, {2000, 4}};
    FakeQueue late;
    late.records = records;
    ToneSchedule oneLook(late);
    const Changes expected = advance(oneLook, 30 * kBaseTickCycles);

    FakeQueue often;
    often.records = records;
    ToneSchedule manyLooks(often);
    Changes changes;
    for (Cycles now = 0; now <= 30 * kBaseTickCycles; now += 700) {
        for (const auto& change : advance(manyLooks, now)) changes.push_back(change);
    }
    EXPECT_EQ(changes, expected);
    // The queue was filled before the first look, so it starts at tick 0. The two records of 1000
    // run together for 2 + 1 ticks without a change between them, and 2000 follows for 4, to 7.
    EXPECT_EQ(expected, (Changes{{0, 1000}, {3, 2000}, {7, 0}}));
}

TEST(ToneSchedule, IdleTicksPassWithoutTouchingTheQueue) {
    FakeQueue queue;
    ToneSchedule schedule(queue);
    advance(schedule, 1'000'000 * kBaseTickCycles);
    EXPECT_EQ(queue.ticksPlayed, 0);
    queue.records = {{1000, 1}};
    EXPECT_EQ(advance(schedule, 1'000'002 * kBaseTickCycles), (Changes{{1'000'001, 1000}, {1'000'002, 0}}));
}

}  // namespace
}  // namespace bc
