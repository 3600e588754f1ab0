// The help and exit menus: one menu screen and its pages, chosen with 1 to 4.
// The help menu keeps the board screen and play goes on at the top of the
// turn loop; the exit menu ends the program.
#pragma once

#include "game/game_state.h"
#include "platform/machine.h"

namespace bc {

// The menu screen and its pages until a key other than 1 to 4 is pressed at
// the menu screen.
void runMenuPages(Machine& machine);

// Thrown by helpHandler; caught at the top of the turn loop, where the
// interrupted turn is dropped.
struct ReturnFromHelp {};

// Run by the help-key trap: the screen is kept in boardImage while the menu
// is shown and drawn back afterwards; play goes on at the top of the turn loop.
[[noreturn]] void helpHandler(Machine& machine, GameState& state);

// The last state of the program: the menu, then a cleared screen and the end.
[[noreturn]] void exitMenu(Machine& machine);

}  // namespace bc
