// Runs the game on a machine and turns the way it ended into an exit status.
#pragma once

#include "platform/machine.h"

namespace bc {

// 0 after the exit menu (or a closed window), 1 after the fatal-error
// report, or the status a host ended the run with.
int runGame(Machine& machine);

}  // namespace bc
