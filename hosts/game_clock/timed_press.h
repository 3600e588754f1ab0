// A key press at a moment of the game's clock: a key that came to a
// real-time host, stamped as it came, or a press of a replay.
#pragma once

#include <string>

#include "host/host.h"

namespace bc {

struct TimedPress {
    Cycles at = 0;
    KeyPress press;
    std::string name;
};

}  // namespace bc
