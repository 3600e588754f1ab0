#include "app/run_game.h"

#include <iostream>
#include <memory>
#include <new>

#include "game/start_up.h"

namespace bc {
namespace {

// The screen shows the game's report; a terminal is told which file and where.
ExitStatus reportFailure(Machine& machine, const BasicError& error) {
    std::cerr << "bible-circuit: " << describeFailure(error) << std::endl;
    return machine.reportFatalError(error);
}

}  // namespace

ExitStatus runGame(Machine& machine) {
    // The state outlives the game's own code: the fatal-error report runs
    // after that code has unwound, while the help handler still points into
    // the state.
    std::unique_ptr<GameState> state;
    try {
        try {
            state = std::make_unique<GameState>();
            runStartUp(machine, *state);
        } catch (const BasicError& error) {
            return reportFailure(machine, error);
        } catch (const BreakRequest&) {
            return machine.reportBreak();
        } catch (const std::bad_alloc&) {
            return reportFailure(machine, BasicError(ErrorCode::OutOfMemory, kOutOfMemoryPlace));
        }
    } catch (const ProgramEnd& end) {
        return end.status;
    }
}

}  // namespace bc
