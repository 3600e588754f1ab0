/*
 * Checks the clock's time of day, its tick count and its pauses on a virtual host, so that each
 * expected moment is an exact number of cycles. A rig joins host, keyboard and clock: the tests
 * run the host forward or lay out keys to come, call the clock, then read the host's time and poll
 * the keyboard. The pause tests cover both ways out, the tick limit and a key press, and what the
 * key leaves behind.
 */
#include "platform/timing/clock.h"

#include <gtest/gtest.h>

#include "hosts/headless/virtual_host.h"

namespace bc {
namespace {

constexpr KeyPress kLetterA{KeyPress::Kind::Character, 'a'};
constexpr KeyPress kShift{KeyPress::Kind::ModifierOnly, 0};
constexpr KeyPress kF1{KeyPress::Kind::Extended, 59, true};

// The host comes first because the keyboard and the clock are built from it, and members are built
// in the order they are declared.
struct ClockRig {
    explicit ClockRig(TimeOfDay start = {}) : host(start) { host.attachKeys(&keyboard); }
    VirtualHost host;
    Keyboard keyboard{host};
    Clock clock{host, keyboard};
};

// Gives each test a fresh rig with the default start time; tests that need another start make
// their own ClockRig.
class ClockTest : public ::testing::Test, public ClockRig {};

TEST(ClockTimeOfDay, IsTheStartTimeInSecondsWithHundredths) {
    ClockRig rig({10, 0, 0, 0});
    EXPECT_EQ(rig.clock.timeOfDay(), 36000.0f);
    rig.host.runFor(kCyclesPerSecond * 3 / 2);  // 1.5 s later
    EXPECT_EQ(rig.clock.timeOfDay(), 36001.5f);
    ClockRig morning({0, 0, 1, 23});
    EXPECT_EQ(morning.clock.timeOfDay(), static_cast<float>(123.0 / 100));
}

// 18:12:16 is 64800 + 720 + 16 = 65536 seconds, or 2^16. From there a float's 24 significant bits
// leave 7 for the fraction, hence steps of 1/128.
TEST(ClockTimeOfDay, KeepsStepsOf1Over128SecondAfter18h12m16s) {
    ClockRig rig({23, 59, 59, 99});
    EXPECT_EQ(rig.clock.timeOfDay(), 86399.9921875f);  // 86399.99 to the nearest 1/128
    ClockRig early({18, 12, 16, 1});
    EXPECT_EQ(early.clock.timeOfDay(), 65536.0078125f);  // .01 becomes 1/128
}

// One second after 23:59:59.50 would be 86400.5, so a whole day has to come off.
TEST(ClockTimeOfDay, WrapsAtMidnight) {
    ClockRig rig({23, 59, 59, 50});
    rig.host.runFor(kCyclesPerSecond);
    EXPECT_EQ(rig.clock.timeOfDay(), 0.5f);
}

TEST_F(ClockTest, TicksCountWholeClockPeriods) {
    EXPECT_EQ(clock.ticks(), 0);
    host.runFor(kClockTickCycles * 5 - 1);
    EXPECT_EQ(clock.ticks(), 4);
    host.runFor(1);
    EXPECT_EQ(clock.ticks(), 5);
}

// Both moments count from the host's start, so endsAt is not the pause's length.
struct PauseCase {
    Cycles startAt;  // when the pause begins
    int seconds;
    Cycles endsAt;
};

class PauseLength : public ClockTest, public ::testing::WithParamInterface<PauseCase> {};

// Adding 2 before dividing by 5 rounds a fifth of the seconds to the nearest whole tick: 3 seconds
// give 54 + 1 = 55. The lower bound is strict: a pause begun one cycle before a tick loses all but
// one cycle of its first tick.
TEST_P(PauseLength, RunsFromTheNextTickAndLastsBetweenTMinusOneAndTTicks) {
    host.runFor(GetParam().startAt);
    clock.pause(GetParam().seconds);
    EXPECT_EQ(host.now(), GetParam().endsAt);
    const Cycles length = host.now() - GetParam().startAt;
    const int t = 18 * GetParam().seconds + (GetParam().seconds + 2) / 5;
    EXPECT_GT(length, (t - 1) * kClockTickCycles);
    EXPECT_LE(length, t * kClockTickCycles);
}

// 131071 is the longest pause that still has a limit. 18LL keeps its cycle count in 64 bits.
INSTANTIATE_TEST_SUITE_P(Clock, PauseLength,
                         ::testing::Values(PauseCase{0, 1, 18 * kClockTickCycles},  // on a tick: the full 18
                                           PauseCase{1, 1, 18 * kClockTickCycles},
                                           PauseCase{kClockTickCycles - 1, 1, 18 * kClockTickCycles},
                                           PauseCase{0, 2, 36 * kClockTickCycles},     // 2/5 rounds down
                                           PauseCase{0, 3, 55 * kClockTickCycles},     // 3/5 rounds up
                                           PauseCase{0, 5, 91 * kClockTickCycles},
                                           PauseCase{0, 8, 146 * kClockTickCycles},
                                           PauseCase{0, 131071, (18LL * 131071 + 26214) * kClockTickCycles}));

TEST_F(ClockTest, AKeyPressedDuringThePauseEndsItAndIsReadNext) {
    host.passTime(kCyclesPerSecond / 5);
    host.pressKey(kLetterA, "a");
    clock.pause(1);
    EXPECT_EQ(host.now(), kCyclesPerSecond / 5);
    EXPECT_EQ(keyboard.pollKey(), "a");
}

// The key goes straight into the keyboard before the pause, so only a new press could cut the 18
// ticks short.
TEST_F(ClockTest, AKeyAlreadyWaitingDoesNotEndThePause) {
    keyboard.keyDown(kLetterA);
    clock.pause(1);
    EXPECT_EQ(host.now(), 18 * kClockTickCycles);
    EXPECT_EQ(keyboard.pollKey(), "a");
}

TEST_F(ClockTest, ShiftEndsThePauseAndQueuesNothing) {
    host.passTime(kCyclesPerSecond / 2);
    host.pressKey(kShift, "Shift");
    clock.pause(1);
    EXPECT_EQ(host.now(), kCyclesPerSecond / 2);
    EXPECT_EQ(keyboard.pollKey(), "");
}

// With the trap on, F1 never reaches the key queue; the handler waits for checkTraps.
TEST_F(ClockTest, F1WithTheTrapOnEndsThePauseAndBecomesPending) {
    int helpRuns = 0;
    keyboard.setHelpKeyHandler([&] { ++helpRuns; });
    keyboard.helpKeyOn();
    host.passTime(kCyclesPerSecond / 4);
    host.pressKey(kF1, "F1");
    clock.pause(1);
    EXPECT_EQ(host.now(), kCyclesPerSecond / 4);
    EXPECT_EQ(helpRuns, 0);  // nothing runs during the pause
    EXPECT_EQ(keyboard.pollKey(), "");
    keyboard.checkTraps();
    EXPECT_EQ(helpRuns, 1);
}

// The key comes after an hour, so a zero or negative count taken as a short pause would end too
// early. Each count gets a new rig, whose time starts again at 0.
TEST_F(ClockTest, APauseWithoutALimitWaitsForAKeyAlone) {
    for (const int seconds : {0, -1, 131072}) {
        ClockRig rig;
        rig.host.passTime(kCyclesPerSecond * 3600);
        rig.host.pressKey(kLetterA, "a");
        rig.clock.pause(seconds);
        EXPECT_EQ(rig.host.now(), kCyclesPerSecond * 3600) << seconds;
    }
    // With no key to come the wait is a key wait: the headless run ends.
    EXPECT_THROW(clock.pause(0), ProgramEnd);
}

}  // namespace
}  // namespace bc
