/*
 * Checks traps, polls, then blocks, in that order, until a key arrives.
 */
#include "game/key_poll.h"

namespace bc {

std::string pollUntilKey(Keyboard& keyboard) {
    for (;;) {
        keyboard.checkTraps();
        std::string key = keyboard.pollKey();
        if (!key.empty()) return key;
        keyboard.waitForKeyOrTrap();
    }
}

}  // namespace bc
