// Random music strings: every one either plays or is refused with "Illegal
// function call"; nothing crashes, hangs or overfills the queue.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/core/errors.h"
#include "tests/support/speaker_fixture.h"

namespace bc {
namespace {

std::string randomMusic(std::mt19937& random) {
    // Mostly the language's own characters, now and then any byte at all.
    static const std::string alphabet = "ABCDEFGabcdefgLOoNnPpTtMmNLSFB<>#+-.0123456789 \t";
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string music;
    for (int i = length(random); i > 0; --i) {
        music += percent(random) < 3 ? static_cast<char>(anyByte(random)) : alphabet[pick(random)];
    }
    return music;
}

TEST_F(SpeakerTest, RandomStringsPlayOrAreRefusedWithIllegalFunctionCall) {
    std::mt19937 random(20240611);
    std::size_t mostWaiting = 0;
    host.setTraceStream(nullptr);
    host.setSoundSink([&](const SoundEvent&) { mostWaiting = std::max(mostWaiting, speaker.waitingRecords()); });
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string music = randomMusic(random);
        try {
            speaker.playMusic(music);
        } catch (const BasicError& error) {
            ASSERT_EQ(error.code(), static_cast<int>(ErrorCode::IllegalFunctionCall)) << music;
            ++refused;
        }
        ASSERT_LE(speaker.waitingRecords(), 38u) << music;
        if (i % 50 == 0) playOut();
    }
    playOut();
    EXPECT_FALSE(speaker.playbackActive());
    EXPECT_LE(mostWaiting, 38u);
    // Both outcomes occurred, so the strings reached past the first command.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 3000);
}

}  // namespace
}  // namespace bc
