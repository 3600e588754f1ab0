// The final question of a player holding all four categories: the intro
// screen, a question asked like any other, and the win screen.
#pragma once

#include "game/game_state.h"
#include "platform/machine.h"

namespace bc {

// Returns (after a miss) when the next turn begins at the top; a right
// answer ends the program through the win screen and the exit menu.
void askFinalQuestion(Machine& machine, GameState& state);

}  // namespace bc
