#include "app/run_game.h"

#include <iostream>

#include "game/start_up.h"

namespace bc {

ExitStatus runGame(Machine& machine) {
    try {
        try {
            runStartUp(machine);
        } catch (const BasicError& error) {
            // The screen shows the game's report; a terminal is told which file and where.
            std::cerr << "bible-circuit: " << describeFailure(error) << std::endl;
            return machine.reportFatalError(error);
        } catch (const BreakRequest&) {
            return machine.reportBreak();
        }
    } catch (const ProgramEnd& end) {
        return end.status;
    }
    return ExitStatus::Normal;
}

}  // namespace bc
