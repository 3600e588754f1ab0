/*
 * Drives a virtual host whose clock moves only as the tests make it: a wait jumps to its deadline,
 * to the end of playback or to the next scripted action. Each test first attaches what the host
 * feeds, then queues script actions or starts a sound, and then calls waitUntil or runFor. Results
 * are read back from the clock, the recorded presses, the sound events and the trace. A key wait
 * that nothing can end any more leaves by throwing ProgramEnd, so those tests catch it and check
 * its status.
 */
#include "hosts/headless/virtual_host.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace bc {
namespace {

// Plays a list of (divisor, base ticks) records, as the speaker's playback side would.
class RecordPlayer : public ToneSource {
public:
    // Replaces whatever was playing. Tick counts must be at least 1, because the countdown looks
    // for zero only after taking one off.
    void start(std::vector<std::pair<std::uint16_t, int>> records) {
        records_ = std::move(records);
        index_ = 0;
        // An empty list leaves index_ equal to the size, so playback counts as over at once.
        left_ = records_.empty() ? 0 : records_[0].second;
    }
    bool playbackActive() const override { return index_ < records_.size(); }
    std::uint16_t soundingDivisor() const override { return playbackActive() ? records_[index_].first : 0; }
    void elapseBaseTick() override {
        if (!playbackActive()) return;
        // With {100, 3}, {200, 2} the third tick moves on to divisor 200 and loads 2; the fifth
        // moves index_ to 2, past the end. The size check comes before the load so that no record
        // beyond the last is read.
        if (--left_ == 0 && ++index_ < records_.size()) left_ = records_[index_].second;
    }

private:
    std::vector<std::pair<std::uint16_t, int>> records_;
    std::size_t index_ = 0;
    int left_ = 0;
};

// Keeps presses in the order they arrive; the tests' wait conditions watch its size to know when a
// key has come.
struct KeyRecorder : KeySink {
    void keyDown(const KeyPress& press) override { presses.push_back(press); }
    std::vector<KeyPress> presses;
};

TEST(VirtualHost, TimeJumpsToTheDeadlineWithoutRealSleeping) {
    VirtualHost host;
    // The condition never holds, so the deadline alone can end this wait.
    host.waitUntil([] { return false; }, 5 * kClockTickCycles, Host::WaitKind::Time);
    EXPECT_EQ(host.now(), 5 * kClockTickCycles);
}

TEST(VirtualHost, PlaybackIsTimedInBaseTicksFromItsStart) {
    VirtualHost host;
    RecordPlayer player;
    host.attachTones(&player);
    host.runFor(1000);  // playback starts off the base-tick grid of time 0
    player.start({{100, 3}, {200, 2}});
    std::vector<SoundEvent> heard;
    // Set after the start, yet the first tone is still expected at 1000, since no time has passed
    // in between.
    host.setSoundSink([&](const SoundEvent& event) { heard.push_back(event); });
    host.waitUntil([&] { return !player.playbackActive(); }, kNoDeadline, Host::WaitKind::Time);
    EXPECT_EQ(host.now(), 1000 + 5 * kBaseTickCycles);
    // The change of pitch after three ticks is a new Tone with no Stop before it; a Stop comes
    // only once the last record has run out.
    const std::vector<SoundEvent> expected = {{1000, SoundEvent::Kind::Tone, 100},
                                              {1000 + 3 * kBaseTickCycles, SoundEvent::Kind::Tone, 200},
                                              {1000 + 5 * kBaseTickCycles, SoundEvent::Kind::Stop, 0}};
    EXPECT_EQ(heard, expected);
}

TEST(VirtualHost, ScriptedActionsRunInOrderWhileTheGameIsIdle) {
    VirtualHost host;
    KeyRecorder keys;
    host.attachKeys(&keys);
    std::ostringstream trace;
    host.setTraceStream(&trace);
    host.pressKey({KeyPress::Kind::Character, 'a', false}, "a");
    host.passTime(kCyclesPerSecond);
    host.pressKey({KeyPress::Kind::Character, 'b', false}, "b");
    // The first press stands before the scripted pause, so it costs no time and the clock stays at
    // 0.
    host.waitUntil([&] { return !keys.presses.empty(); }, kNoDeadline, Host::WaitKind::Key);
    EXPECT_EQ(host.now(), 0);
    // The second press lies behind the pause, so this wait carries the clock one second on. The
    // trace gives times in milliseconds, hence 1000.000.
    host.waitUntil([&] { return keys.presses.size() == 2; }, kNoDeadline, Host::WaitKind::Key);
    EXPECT_EQ(host.now(), kCyclesPerSecond);
    EXPECT_EQ(trace.str(), "0.000 key a\n1000.000 key b\n");
}

// A run of keys is asked for each key only as the one before it is pressed,
// so a long typed text is never held as presses.
TEST(VirtualHost, ARunOfKeysIsAskedForOneKeyAheadOfTheGame) {
    VirtualHost host;
    KeyRecorder keys;
    host.attachKeys(&keys);
    int asked = 0;
    // Returning false ends the run of keys; asked then stays at 1000.
    host.pressKeys([&asked](KeyPress& press, std::string& keyName) {
        if (asked == 1000) return false;
        ++asked;
        press = {KeyPress::Kind::Character, 'k', false};
        keyName = "k";
        return true;
    });
    // The first key is fetched as soon as the run is queued, before the game waits for anything.
    EXPECT_EQ(asked, 1);
    for (std::size_t pressed = 1; pressed <= 3; ++pressed) {
        host.waitUntil([&] { return keys.presses.size() == pressed; }, kNoDeadline, Host::WaitKind::Key);
        EXPECT_EQ(asked, static_cast<int>(pressed) + 1);
    }
    host.waitUntil([&] { return keys.presses.size() == 1000; }, kNoDeadline, Host::WaitKind::Key);
    // Holds only if the source has already been asked once more after the 1000th key and has
    // refused.
    EXPECT_TRUE(host.scriptDone());
}

TEST(VirtualHost, AScriptedWaitLetsTheGameRunOnMeanwhile) {
    VirtualHost host;
    host.passTime(10 * kClockTickCycles);
    // Due only after ten ticks, so it is still pending when the two-tick pause ends.
    host.pressKey({KeyPress::Kind::Character, 'x', false}, "x");
    // A pause of two ticks ends by time while the script still waits.
    host.waitUntil([] { return false; }, 2 * kClockTickCycles, Host::WaitKind::Time);
    EXPECT_EQ(host.now(), 2 * kClockTickCycles);
}

// A script's last wait is a line like any other: the run ends only once it
// has run, whatever the game waits for meanwhile.
TEST(VirtualHost, TheLastScriptedWaitRunsBeforeTheScriptIsDone) {
    // The script's waits add up with each other but overlap the game's pause: 1 and 5 seconds end
    // at 6, while a 1-second pause within a 3-second wait still ends at 3.
    const struct {
        const char* what;
        std::vector<Cycles> waits;  // after the one press
        Cycles gamePause;           // the game waits this long for time first (0: none)
        Cycles end;
    } cases[] = {
        {"one wait", {5 * kCyclesPerSecond}, 0, 5 * kCyclesPerSecond},
        {"two waits", {kCyclesPerSecond, 5 * kCyclesPerSecond}, 0, 6 * kCyclesPerSecond},
        {"a pause that ends within the wait", {3 * kCyclesPerSecond}, kCyclesPerSecond, 3 * kCyclesPerSecond},
        {"a pause longer than the wait", {kCyclesPerSecond}, 4 * kCyclesPerSecond, 4 * kCyclesPerSecond},
    };
    for (const auto& c : cases) {
        VirtualHost host;
        KeyRecorder keys;
        host.attachKeys(&keys);
        host.pressKey({KeyPress::Kind::Character, 'a', false}, "a");
        for (const Cycles wait : c.waits) host.passTime(wait);
        host.waitUntil([&] { return !keys.presses.empty(); }, kNoDeadline, Host::WaitKind::Key);
        // No press is left by now, but the waits behind it still count as script.
        EXPECT_FALSE(host.scriptDone()) << c.what;
        // The clock still stands at 0 here, so the pause's length is also its deadline.
        if (c.gamePause > 0) host.waitUntil([] { return false; }, c.gamePause, Host::WaitKind::Time);
        try {
            host.waitUntil([] { return false; }, kNoDeadline, Host::WaitKind::Key);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": the key wait returned";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, ExitStatus::ScriptRanOut) << c.what;
        }
        EXPECT_EQ(host.now(), c.end) << c.what;
        EXPECT_TRUE(host.scriptDone()) << c.what;
    }
}

TEST(VirtualHost, AKeyWaitWithTheScriptRunOutEndsTheRunWithStatus3) {
    VirtualHost host;
    RecordPlayer player;
    host.attachTones(&player);
    player.start({{100, 4}});
    try {
        // Nothing was ever scripted, which counts as a script that has run out.
        host.waitUntil([] { return false; }, kNoDeadline, Host::WaitKind::Key);
        FAIL();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, ExitStatus::ScriptRanOut);
    }
    // The sound still playing was played out first.
    EXPECT_EQ(host.now(), 4 * kBaseTickCycles);
}

TEST(VirtualHost, TheFatalReportsKeyWaitEndsWithStatus1) {
    VirtualHost host;
    // The same hopeless key wait as in the test above, but once a fatal report has begun it ends
    // with FatalError instead of ScriptRanOut.
    host.fatalReportBegins();
    try {
        host.waitUntil([] { return false; }, kNoDeadline, Host::WaitKind::Key);
        FAIL();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, ExitStatus::FatalError);
    }
}

TEST(VirtualHost, TheBellIsCountedAndTraced) {
    VirtualHost host;
    std::ostringstream trace;
    host.setTraceStream(&trace);
    // Moves the clock off 0 so that the trace line shows the bell's own moment.
    host.runFor(kCyclesPerSecond);
    host.soundBell();
    EXPECT_EQ(host.bellCount(), 1);
    EXPECT_EQ(trace.str(), "1000.000 bell\n");
}

}  // namespace
}  // namespace bc
