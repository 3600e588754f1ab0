#include "app/run_game.h"

#include "game/start_up.h"

namespace bc {

ExitStatus runGame(Machine& machine) {
    try {
        try {
            runStartUp(machine);
        } catch (const BasicError& error) {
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
