// The start-up of a run: the help key, the question file, the images, the
// two players' names and figures, the first drawing of the board, and then
// the turn loop.  One game per run.
#pragma once

#include <array>
#include <string_view>

#include "game/game_state.h"
#include "platform/machine.h"

namespace bc {

// The figure files behind the keys "1" to "9".
inline constexpr std::array<std::string_view, 9> kFigureFiles{
    "p1cga.img", "p2cga.img", "p3cga.img", "p4cga.img", "p5cga.img",
    "p6cga.img", "p7cga.img", "p8cga.img", "p9cga.img",
};

inline constexpr std::array<std::string_view, 2> kNamePrompts{
    "Type your first name player 1           ",
    "Type your first name player 2           ",
};
inline constexpr std::string_view kFigurePrompt = "Type (1-9) for the character you want   ";
inline constexpr std::size_t kMaxNameLength = 10;

// The program's entry: never returns (the program ends through ProgramEnd,
// or a BasicError or BreakRequest for the fatal-error report).  The state
// lives for the whole run, the report included.
[[noreturn]] void runStartUp(Machine& machine, GameState& game);

// The name and the figure of player number 1 or 2, over the given
// background colour.
void setUpPlayer(Machine& machine, Player& player, int number, int backgroundColor);

}  // namespace bc
