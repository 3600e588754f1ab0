#include "game/game_sounds.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/speaker_fixture.h"

namespace bc {
namespace {

using ::testing::ElementsAre;

TEST_F(SpeakerTest, TheRollSoundIsFourRisingTonesEachFollowedByASilentPause) {
    playRollSound(speaker);
    EXPECT_THAT(queued(), ElementsAre(ToneRecord{true, 66, 5279}, ToneRecord{true, 88, 36},  // 226 Hz
                                      ToneRecord{true, 49, 5165}, ToneRecord{true, 66, 36},  // 231 Hz
                                      ToneRecord{true, 33, 5055}, ToneRecord{true, 43, 36},  // 236 Hz
                                      ToneRecord{true, 16, 4950}, ToneRecord{true, 22, 36})); // 241 Hz
    // Each record waited for the one before it to reach its last tick: the
    // last pause went in as the fourth tone ended, and the game goes on while
    // that pause plays.
    EXPECT_EQ(host.now(), ticks(66 + 88 + 49 + 66 + 33 + 43 + 16 - 1));
    EXPECT_EQ(speaker.waitingRecords(), 1u);
    EXPECT_TRUE(speaker.playbackActive());
}

TEST_F(SpeakerTest, TheFanfareIsTwentySixteenthNotesWithTheirGaps) {
    speaker.playMusic(kFanfare);
    // F G A B C G A B C D A B C D E C D C D C
    const std::vector<int> frequencies = {349, 392, 440, 494, 523, 392, 440, 494, 523, 587,
                                          440, 494, 523, 587, 659, 523, 587, 523, 587, 523};
    std::vector<ToneRecord> expected;
    for (const int f : frequencies) {
        expected.push_back(note(static_cast<std::uint16_t>(1193180 / f), 31));
        expected.push_back(gap(4));
    }
    EXPECT_EQ(queued(), expected);
}

TEST_F(SpeakerTest, TheBellAfterTheFanfareSoundsOnlyAfterItsLastGap) {
    speaker.playMusic(kFanfare);
    // The twentieth note's last tick: only its gap waits.
    EXPECT_EQ(host.now(), ticks(19 * 35 + 30));
    speaker.beep();
    EXPECT_EQ(host.now(), ticks(20 * 35));
    EXPECT_EQ(host.bellCount(), 1);
}

}  // namespace
}  // namespace bc
