/*
 * Checks how a playback follower turns the state of a tone source into timed sound events. A
 * hand-driven source stands in for the speaker: the test starts a record, calls look() with the
 * current time so the follower notices it, then calls boundary() for each base tick that passes.
 * The events arrive through a callback and are compared whole, so kind, divisor, time and order
 * must all match.
 */
#include "hosts/sound_timeline/playback_follower.h"

#include <gtest/gtest.h>

#include <vector>

namespace bc {
namespace {

// One record at a time, started by the test, as the speaker's playback side plays it.
class OneRecord : public ToneSource {
public:
    // Replaces whatever is playing; with 0 ticks the source falls silent at once, without a
    // boundary.
    void start(std::uint16_t divisor, int ticks) {
        divisor_ = divisor;
        left_ = ticks;
    }
    bool playbackActive() const override { return left_ > 0; }
    std::uint16_t soundingDivisor() const override { return left_ > 0 ? divisor_ : 0; }
    void elapseBaseTick() override {
        if (left_ > 0) --left_;
    }

private:
    std::uint16_t divisor_ = 0;
    int left_ = 0;
};

// How long after the first record ran out the second is queued.
class PlaybackRestart : public testing::TestWithParam<Cycles> {};

TEST_P(PlaybackRestart, ASoundStartedAfterPlaybackRanOutIsTimedFromWhenItIsFound) {
    const Cycles late = GetParam();
    OneRecord tones;
    std::vector<SoundEvent> told;
    PlaybackFollower follower(tones, [&](const SoundEvent& event) { told.push_back(event); });
    const Cycles start = 5000;
    tones.start(2712, 2);
    follower.look(start);
    follower.boundary();
    follower.boundary();  // the record has run out
    const Cycles end = start + 2 * kBaseTickCycles;
    // With nothing sounding there is no tick to wait for, so only another look() can find the next
    // record.
    EXPECT_EQ(follower.nextBoundary(), kNoDeadline);
    tones.start(3000, 3);
    follower.look(end + late);
    EXPECT_EQ(follower.nextBoundary(), end + late + kBaseTickCycles);
    // boundary() is given no time, so the Stop's time must be counted from the first look: 5000
    // plus two base ticks, however late the second look comes.
    const std::vector<SoundEvent> expected = {{start, SoundEvent::Kind::Tone, 2712},
                                              {end, SoundEvent::Kind::Stop, 0},
                                              {end + late, SoundEvent::Kind::Tone, 3000}};
    EXPECT_EQ(told, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackRestart,
                         testing::Values(Cycles{0},  // queued at the very boundary
                                         Cycles{700}, 4 * kBaseTickCycles));

TEST(PlaybackFollower, AStopMadeByTheGameIsToldAtOnceAndANewSoundStartsAfresh) {
    OneRecord tones;
    std::vector<SoundEvent> told;
    PlaybackFollower follower(tones, [&](const SoundEvent& event) { told.push_back(event); });
    tones.start(2712, 10);
    follower.look(0);
    follower.boundary();
    tones.start(0, 0);  // a tone of duration 0 empties the queue
    follower.look(kBaseTickCycles + 100);
    tones.start(3000, 1);
    follower.look(kBaseTickCycles + 200);
    const std::vector<SoundEvent> expected = {{0, SoundEvent::Kind::Tone, 2712},
                                              {kBaseTickCycles + 100, SoundEvent::Kind::Stop, 0},
                                              {kBaseTickCycles + 200, SoundEvent::Kind::Tone, 3000}};
    EXPECT_EQ(told, expected);
    // Ticks count from the new sound's look, one after kBaseTickCycles + 200; the first sound's
    // grid would have given 2 * kBaseTickCycles.
    EXPECT_EQ(follower.nextBoundary(), 2 * kBaseTickCycles + 200);
}

}  // namespace
}  // namespace bc
