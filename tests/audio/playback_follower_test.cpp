#include "host/audio/playback_follower.h"

#include <gtest/gtest.h>

#include <vector>

namespace bc {
namespace {

// One record at a time, started by the test, as the speaker's playback side plays it.
class OneRecord : public ToneSource {
public:
    // Zero ticks leaves nothing sounding, which is how a test stops the playback.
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

struct RejoinCase {
    Cycles rejoin;      // the follower's allowance
    Cycles late;        // how long after the first record ran out the second is queued
    bool keepsTheGrid;  // the second is timed from the boundary where the first ended
};

class PlaybackRestart : public testing::TestWithParam<RejoinCase> {};

TEST_P(PlaybackRestart, RejoinsTheGridOnlyWithinItsAllowance) {
    const auto [rejoin, late, keepsTheGrid] = GetParam();
    OneRecord tones;
    std::vector<SoundEvent> told;
    PlaybackFollower follower(tones, [&](const SoundEvent& event) { told.push_back(event); }, rejoin);
    const Cycles start = 5000;
    tones.start(2712, 2);
    follower.look(start);
    follower.boundary();
    follower.boundary();  // the record has run out
    const Cycles end = start + 2 * kBaseTickCycles;
    EXPECT_EQ(follower.nextBoundary(), kNoDeadline);
    tones.start(3000, 3);
    follower.look(end + late);
    const Cycles second = keepsTheGrid ? end : end + late;
    EXPECT_EQ(follower.nextBoundary(), second + kBaseTickCycles);
    const std::vector<SoundEvent> expected = {{start, SoundEvent::Kind::Tone, 2712},
                                              {end, SoundEvent::Kind::Stop, 0},
                                              {second, SoundEvent::Kind::Tone, 3000}};
    EXPECT_EQ(told, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackRestart,
                         testing::Values(RejoinCase{0, 0, true},  // virtual time: queued at the very boundary
                                         RejoinCase{0, 700, false},
                                         RejoinCase{4 * kBaseTickCycles, 700, true},
                                         RejoinCase{4 * kBaseTickCycles, 4 * kBaseTickCycles - 1, true},
                                         RejoinCase{4 * kBaseTickCycles, 4 * kBaseTickCycles, false}));

TEST(PlaybackFollower, AStopMadeByTheGameIsToldAtOnceAndANewSoundStartsAfresh) {
    OneRecord tones;
    std::vector<SoundEvent> told;
    PlaybackFollower follower(tones, [&](const SoundEvent& event) { told.push_back(event); }, 4 * kBaseTickCycles);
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
    EXPECT_EQ(follower.nextBoundary(), 2 * kBaseTickCycles + 200);
}

}  // namespace
}  // namespace bc
