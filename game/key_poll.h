// The key-poll loop of the game's prompts: every pass is a step of the game,
// so the help-key trap is checked before each poll.
#pragma once

#include <string>

#include "platform/keyboard/keyboard.h"

namespace bc {

// Polls until a key comes and returns its KeyText (one character, or code 0
// and the extended code).  An empty pass waits for a key or a trapped F1
// instead of spinning.
std::string pollUntilKey(Keyboard& keyboard);

}  // namespace bc
