// The start-up of a run: the help key, the question file, the images, the
// two players' names and figures, the first drawing of the board, and then
// the turn loop.  One game per run.
#pragma once

#include "game/game_state.h"
#include "platform/machine.h"

namespace bc {

// The program's entry: never returns (the program ends through ProgramEnd,
// or a BasicError or BreakRequest for the fatal-error report).  The state
// lives for the whole run, the report included.
[[noreturn]] void runStartUp(Machine& machine, GameState& game);

// The name and the figure of player number 1 or 2, over the given
// background colour.
void setUpPlayer(Machine& machine, Player& player, int number, int backgroundColor);

}  // namespace bc
