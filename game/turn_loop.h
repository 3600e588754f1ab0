// The turn loop: the roll prompt, the roll sound, the die and the two
// candidate boxes, the box prompt, the move and the landing check.  Its top
// is the one place where every turn begins.
#pragma once

#include <array>
#include <string_view>

#include "game/game_state.h"
#include "platform/machine.h"

namespace bc {

inline constexpr std::string_view kRollPrompt = " press any key to roll the dice";
// The box prompt is worded differently for player 1 and player 2.
inline constexpr std::array<std::string_view, 2> kBoxPrompts{" press 1 or 2 to goto that box",
                                                             " press 1 or 2 to move your guy"};

// Enters the top of the turn loop and plays turns until the program ends.
[[noreturn]] void runTurnLoop(Machine& machine, GameState& state);

// Blanks row 25 column by column.
void clearStatusLine(Screen& screen);
// The mover's name and a prompt on row 25, cut at column 40 so that the
// board never scrolls.
void writeStatusPrompt(Screen& screen, std::string_view name, std::string_view prompt);

// A first landing on a category box makes its category pending.
void markLanding(GameState& state);

}  // namespace bc
