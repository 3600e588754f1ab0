#include "game/game_sounds.h"

#include "platform/core/reals.h"

namespace bc {

namespace {
// Frequency 32767 is out of hearing: a tone of it is a pause.
constexpr int kPauseFrequency = 32767;
}  // namespace

void playRollSound(Speaker& speaker) {
    for (const double t : {40.0, 30.0, 20.0, 10.0}) {
        speaker.playTone(roundToInt(246 - t / 2), t / 20);
        speaker.playTone(kPauseFrequency, t / 15);
    }
}

}  // namespace bc
