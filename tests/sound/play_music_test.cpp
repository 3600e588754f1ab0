#include <gtest/gtest.h>

#include <vector>

#include "platform/core/errors.h"
#include "tests/support/speaker_fixture.h"

namespace bc {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Divisors of some notes: 1,193,180 / frequency.
constexpr std::uint16_t kC4 = 1139;   // 1047 Hz, the start octave
constexpr std::uint16_t kD4 = 1015;   // 1175 Hz
constexpr std::uint16_t kCs4 = 1075;  // 1109 Hz
constexpr std::uint16_t kC6 = 285;    // 4186 Hz
constexpr std::uint16_t kC0 = 18356;  // 65 Hz
constexpr std::uint16_t kA2 = 2711;   // 440 Hz
constexpr std::uint16_t kC3 = 2281;   // 523 Hz

struct MusicCase {
    const char* music;
    std::vector<ToneRecord> records;
};

class MusicRecords : public SpeakerTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicRecords, AreTheNotesAndRestsOfTheString) {
    speaker.playMusic(GetParam().music);
    EXPECT_THAT(queued(), ElementsAreArray(GetParam().records)) << GetParam().music;
}

// A quarter note at tempo 120 is 200 units: 175 of sound (262 base ticks) and 25 of gap (37).
INSTANTIATE_TEST_SUITE_P(
    Speaker, MusicRecords,
    ::testing::Values(
        MusicCase{"C", {note(kC4, 262), gap(37)}},
        MusicCase{"c d", {note(kC4, 262), gap(37), note(kD4, 262), gap(37)}},
        MusicCase{" \tc\t ", {note(kC4, 262), gap(37)}},
        MusicCase{"C#", {note(kCs4, 262), gap(37)}},
        MusicCase{"C+", {note(kCs4, 262), gap(37)}},
        MusicCase{"D-", {note(kCs4, 262), gap(37)}},
        MusicCase{"C0", {note(kC4, 262), gap(37)}},       // length 0 is the default length
        MusicCase{"O6C", {note(kC6, 262), gap(37)}},
        MusicCase{"O6>C", {note(kC6, 262), gap(37)}},     // no octave above 6
        MusicCase{"O0<C", {note(kC0, 262), gap(37)}},     // none below 0
        MusicCase{"O1>C", {note(4554, 262), gap(37)}},  // octave 2: C 262 Hz
        MusicCase{"O2A", {note(kA2, 262), gap(37)}},
        MusicCase{"N37", {note(kC3, 262), gap(37)}},      // 12 * 3 + 0 + 1
        MusicCase{"N34", {note(kA2, 262), gap(37)}},      // 12 * 2 + 9 + 1
        MusicCase{"C..", {note(kC4, 459), gap(64)}},      // 200 + 100 + 50 = 350 units: 306 and 43
        MusicCase{"C8.", {note(kC4, 196), gap(27)}},      // 100 + 50 = 150 units: 131 and 18
        MusicCase{"MLC", {note(kC4, 300)}},               // legato: all 200 units sound
        MusicCase{"MSC", {note(kC4, 225), gap(75)}},      // staccato: 150 and 50
        MusicCase{"MSMNC", {note(kC4, 262), gap(37)}},
        MusicCase{"T255L64C", {note(kC4, 6)}},            // 5 units: 4 of sound, no gap
        MusicCase{"L2C", {note(kC4, 525), gap(75)}},      // 400 units: 350 and 50
        MusicCase{"T32L1C", {note(kC4, 3937), gap(562)}}, // 3000 units: 2625 and 375
        MusicCase{"P4", {rest(300)}},                     // a rest is one counted silent record
        MusicCase{"L8N0", {rest(150)}},
        MusicCase{"P0", {}},
        MusicCase{"MFMBC", {note(kC4, 262), gap(37)}},
        MusicCase{"L0004C", {note(kC4, 262), gap(37)}},   // four digits
        MusicCase{"CL00004", {note(kC4, 262), gap(37)}},  // five digits that end the string
        MusicCase{"", {}}));

class MusicRefused : public SpeakerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MusicRefused, WithIllegalFunctionCall) {
    try {
        speaker.playMusic(GetParam());
        FAIL() << "accepted " << GetParam();
    } catch (const BasicError& error) {
        EXPECT_EQ(error.code(), static_cast<int>(ErrorCode::IllegalFunctionCall));
    }
}

INSTANTIATE_TEST_SUITE_P(Speaker, MusicRefused,
                         ::testing::Values("L0", "L65", "L", "T31", "T256", "T", "O7", "O", "N85", "N", "P65", "P",
                                           "C65", "B#", "E#", "B+", "E+", "C-", "F-", "X", "H", "M", "MX", "M N",
                                           "C4.5", "L00004C", "L000004", "P4.", "N1.", "C 4", "!", "CD\x01"));

TEST_F(SpeakerTest, TheNotesBeforeABadCommandStillPlay) {
    EXPECT_THROW(speaker.playMusic("CDX"), BasicError);
    EXPECT_THAT(queued(), ElementsAre(note(kC4, 262), gap(37), note(kD4, 262), gap(37)));
    EXPECT_TRUE(speaker.playbackActive());
    playOut();
    EXPECT_EQ(host.now(), ticks(2 * (262 + 37)));
}

TEST_F(SpeakerTest, LowerCaseAndBlanksPlayLikeTheCompactUpperCaseString) {
    speaker.playMusic("T180O3L8CDEP16F#.MSG-MLA");
    const std::vector<ToneRecord> compact = queued();
    SpeakerRig relaxed;
    relaxed.speaker.playMusic(" t180 o3 l8\tc d e p16 f#. ms g- ml a ");
    EXPECT_EQ(relaxed.queued(), compact);
}

TEST_F(SpeakerTest, SettingsStayInForceFromOneMelodyToTheNext) {
    speaker.playMusic("T200O2L8MS");
    speaker.playMusic("C");
    SpeakerRig fresh;
    fresh.speaker.playMusic("T200O2L8MSC");
    EXPECT_EQ(queued(), fresh.queued());
}

TEST_F(SpeakerTest, SettingsBeforeABadCommandStayInForce) {
    EXPECT_THROW(speaker.playMusic("O2Q"), BasicError);
    speaker.playMusic("A");
    EXPECT_THAT(queued(), ElementsAre(note(kA2, 262), gap(37)));
}

TEST_F(SpeakerTest, AForegroundMelodyReturnsWhenItsLastNoteIsInItsLastTick) {
    speaker.playMusic("CDE");
    // E is playing its last tick; only its gap waits.
    EXPECT_EQ(host.now(), ticks(2 * (262 + 37) + 261));
    EXPECT_EQ(speaker.waitingRecords(), 1u);
}

TEST_F(SpeakerTest, ABackgroundMelodyReturnsAtOnceAndPlaysOn) {
    speaker.playMusic("MBCDE");
    EXPECT_EQ(host.now(), 0);
    EXPECT_TRUE(speaker.playbackActive());
    playOut();
    EXPECT_EQ(host.now(), ticks(3 * (262 + 37)));
}

TEST_F(SpeakerTest, AMelodyLongerThanTheQueueStartsPlayingWhenTheQueueIsFirstFull) {
    // 30 notes of 2 records each.  The 39th record finds the queue full:
    // playback takes the first, the 39th goes in, the 40th waits.
    speaker.playMusic("MBL64" + std::string(30, 'C'));
    std::istringstream lines(trace.str());
    int atStart = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" tone ") != std::string::npos && line.rfind("0.000 ", 0) == 0) ++atStart;
    }
    EXPECT_EQ(atStart, 39);
    EXPECT_EQ(queued().size(), 60u);
    // The 60th went in when the 21st record ended: 11 notes of 15 base ticks, 10 gaps of 1.
    EXPECT_EQ(host.now(), ticks(11 * 15 + 10));
    EXPECT_EQ(speaker.waitingRecords(), 38u);
}

}  // namespace
}  // namespace bc
