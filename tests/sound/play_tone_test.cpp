/*
 * Checks how a playTone call turns a frequency and a duration into one counted record, and when
 * the call returns. The parameterized cases cover rounding and limits; the other tests run on
 * virtual time, advance it with playOut() and compare host.now() with exact base ticks. In the
 * foreground a tone first lets earlier sound drain to its last base tick, in the background it
 * waits only for room, so an MB played earlier in a test changes the timing of its tones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/errors.h"
#include "tests/support/speaker_fixture.h"

namespace bc {
namespace {

using ::testing::ElementsAre;

// The duration becomes units first, 22 to a clock tick and rounded half to even, then base ticks,
// 1.5 to a unit and rounded down. Half a clock tick is 11 units or 16.5 base ticks, so 16 are
// expected.
struct ToneCase {
    int frequency;
    double duration;  // clock ticks
    std::uint16_t divisor;
    std::uint16_t ticks;
};

class PlayToneRecords : public SpeakerTest, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(PlayToneRecords, QueueOneCountedRecordOfThePitchAndLength) {
    const ToneCase c = GetParam();
    speaker.playTone(c.frequency, c.duration);
    // Matching exactly one element also shows that no gap record follows, unlike a note of a
    // normal melody.
    EXPECT_THAT(queued(), ElementsAre(ToneRecord{true, c.ticks, c.divisor}));
}

// Divisors are 1,193,180 over the frequency, rounded down: 226 gives 5279.6, hence 5279. In the
// two longest cases even 65,535 units would make 98,302 base ticks, so the expected length stops
// at 65,535, the most its 16-bit field holds.
INSTANTIATE_TEST_SUITE_P(Speaker, PlayToneRecords,
                         ::testing::Values(ToneCase{226, 2, 5279, 66},         // 44 units
                                           ToneCase{32767, 40.0 / 15, 36, 88},  // 58.67 units round to 59
                                           ToneCase{241, 0.5, 4950, 16},       // 11 units
                                           ToneCase{37, 1, 32248, 33},         // the lowest frequency
                                           ToneCase{0, 1, 18, 33},             // frequency 0 is divisor 18
                                           ToneCase{1000, 1.5 / 22, 1193, 3},  // 1.5 units: a tie, to even 2
                                           ToneCase{1000, 2.5 / 22, 1193, 3},  // 2.5 units: a tie, to even 2
                                           ToneCase{1000, 65534.5, 1193, 65535},  // rounds to 65534 ticks, units capped
                                           ToneCase{1000, 65535.4, 1193, 65535}));

struct RefusedTone {
    int frequency;
    double duration;
};

class PlayToneRefused : public SpeakerTest, public ::testing::WithParamInterface<RefusedTone> {};

TEST_P(PlayToneRefused, WithIllegalFunctionCallAndQueuesNothing) {
    const RefusedTone c = GetParam();
    try {
        speaker.playTone(c.frequency, c.duration);
        FAIL() << "accepted";
    } catch (const BasicError& error) {
        EXPECT_EQ(error.code(), static_cast<int>(ErrorCode::IllegalFunctionCall));
    }
    EXPECT_TRUE(queued().empty());
    EXPECT_FALSE(speaker.playbackActive());
}

// 36 and 32768 lie just outside the accepted 37 to 32767. A duration of -0.01 would round to 0
// units, so its sign has to count before rounding. NaN compares false with every limit, so a plain
// "too large" test would let it through.
INSTANTIATE_TEST_SUITE_P(Speaker, PlayToneRefused,
                         ::testing::Values(RefusedTone{36, 1}, RefusedTone{1, 1}, RefusedTone{-1, 1},
                                           RefusedTone{32768, 1}, RefusedTone{440, -0.01},
                                           RefusedTone{440, 65536}, RefusedTone{440, 65535.5},  // rounds to 65536
                                           RefusedTone{440, std::numeric_limits<double>::quiet_NaN()},
                                           RefusedTone{440, std::numeric_limits<double>::infinity()}));

TEST_F(SpeakerTest, ATonePlaysWhileTheGameGoesOn) {
    speaker.playTone(226, 2);
    EXPECT_EQ(host.now(), 0);
    EXPECT_TRUE(speaker.playbackActive());
    playOut();
    EXPECT_EQ(host.now(), ticks(66));
}

TEST_F(SpeakerTest, TheSecondToneReturnsWhenTheFirstHasOneBaseTickLeftAndFollowsWithoutAGap) {
    std::vector<SoundEvent> heard;
    host.setSoundSink([&](const SoundEvent& event) { heard.push_back(event); });
    speaker.playTone(226, 2);  // 66 base ticks
    speaker.playTone(231, 1.5);
    // Returning at 65 lets the new record join the queue while the first still sounds, so one Tone
    // event follows the other with no Stop between. The second lasts 1.5 * 22 = 33 units, 49 base
    // ticks.
    EXPECT_EQ(host.now(), ticks(65));
    playOut();
    EXPECT_EQ(host.now(), ticks(66 + 49));
    EXPECT_THAT(heard, ElementsAre(SoundEvent{0, SoundEvent::Kind::Tone, 5279},
                                   SoundEvent{ticks(66), SoundEvent::Kind::Tone, 5165},
                                   SoundEvent{ticks(66 + 49), SoundEvent::Kind::Stop, 0}));
}

TEST_F(SpeakerTest, AToneBelowOneUnitQueuesNothingAndReturnsAtOnce) {
    speaker.playTone(226, 2);
    speaker.playTone(440, 1.0 / 44);  // half a unit rounds to 0
    EXPECT_EQ(host.now(), 0);  // no drain either
    // The record being played still counts in queued(), so 1 means that nothing was added.
    EXPECT_EQ(queued().size(), 1u);
}

TEST_F(SpeakerTest, AnInvalidFrequencyIsRefusedAfterTheDrain) {
    speaker.playTone(226, 2);
    EXPECT_THROW(speaker.playTone(20, 1), BasicError);
    // Time has moved to the first tone's last base tick, so the refusal came after the wait; an
    // earlier check would leave the clock at 0.
    EXPECT_EQ(host.now(), ticks(65));
}

TEST_F(SpeakerTest, DurationZeroStopsPlaybackAndEmptiesTheQueue) {
    speaker.playMusic("MBCDEFG");
    ASSERT_TRUE(speaker.playbackActive());
    // An exact zero is a command to stop, while a tiny duration that merely rounds to 0 units
    // leaves the playing sound alone.
    speaker.playTone(440, 0);
    EXPECT_FALSE(speaker.playbackActive());
    EXPECT_EQ(speaker.waitingRecords(), 0u);
    EXPECT_TRUE(traced("stop-sound"));
    EXPECT_EQ(speaker.soundingDivisor(), 0);
}

TEST_F(SpeakerTest, InaudibleTonesAreReportedAsSilence) {
    // The divisors are 36, 18 and 47, roughly 33, 66 and 25 kHz. Playback runs on for the full
    // length; just the reported divisor becomes 0.
    for (const int frequency : {32767, 0, 25000}) {
        speaker.playTone(frequency, 2);
        EXPECT_TRUE(speaker.playbackActive());
        EXPECT_EQ(speaker.soundingDivisor(), 0) << frequency;
        // Without this the next tone would wait behind the current one, and soundingDivisor()
        // would still describe the old record.
        playOut();
    }
    speaker.playTone(19800, 2);  // divisor 60, just under 20 kHz
    EXPECT_EQ(speaker.soundingDivisor(), 60);
}

TEST_F(SpeakerTest, ThePauseOfFrequency32767IsSilentForItsWholeLength) {
    std::vector<SoundEvent> heard;
    host.setSoundSink([&](const SoundEvent& event) { heard.push_back(event); });
    speaker.playTone(32767, 2);
    playOut();
    EXPECT_THAT(heard, ElementsAre(SoundEvent{0, SoundEvent::Kind::Tone, 0},
                                   SoundEvent{ticks(66), SoundEvent::Kind::Stop, 0}));
}

TEST_F(SpeakerTest, BeepWaitsForTheQueueToRunEmpty) {
    speaker.playTone(226, 2);
    speaker.beep();
    // 66 and not 65: a beep waits for the last record to end, where a tone returns one base tick
    // earlier.
    EXPECT_EQ(host.now(), ticks(66));
    EXPECT_EQ(host.bellCount(), 1);
    speaker.beep();  // idle: at once
    EXPECT_EQ(host.now(), ticks(66));
    EXPECT_EQ(host.bellCount(), 2);
}

TEST_F(SpeakerTest, ABackgroundToneWaitsOnlyForRoomInAFullQueue) {
    // 38 records fill the queue: one plays, 37 wait, the 39th must wait for room.
    speaker.playMusic("MBMLL64");
    // Legato notes have no gap record, so each call adds exactly one.
    for (int i = 0; i < 38; ++i) speaker.playMusic("C");
    EXPECT_EQ(host.now(), 0);
    EXPECT_EQ(speaker.waitingRecords(), 37u);
    speaker.playMusic("C");
    EXPECT_EQ(speaker.waitingRecords(), 38u);
    EXPECT_EQ(host.now(), 0);
    speaker.playTone(440, 1);  // background: no drain, but no room
    // The first note must end before the next one leaves the queue and makes room: 12 units * 1.5
    // = 18 base ticks. The tone takes the freed place, so 38 wait again.
    EXPECT_EQ(host.now(), ticks(18));  // one legato sixty-fourth note at tempo 120: 12 units
    EXPECT_EQ(speaker.waitingRecords(), 38u);
}

}  // namespace
}  // namespace bc
