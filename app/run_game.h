// Runs the game on a machine and turns the way it ended into an exit status.
#pragma once

#include "platform/machine.h"

namespace bc {

// Normal after the exit menu (or a closed window), FatalError after the
// fatal-error report, or the status a host ended the run with.
ExitStatus runGame(Machine& machine);

}  // namespace bc
