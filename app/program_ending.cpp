/*
 * Maps a normal return, a std::exception or a failed stream to an exit status.
 */
#include "app/program_ending.h"

#include <exception>

#include "host/host.h"

namespace bc {

int endProgram(const std::function<int()>& run, std::ostream& out, std::ostream& errors) {
    int status = 0;
    try {
        status = run();
    } catch (const std::exception& error) {
        errors << "bible-circuit: the program failed: " << error.what() << '\n';
        return exitCode(ExitStatus::FatalError);
    }
    // Buffered text may fail only when flushed; a loss overrides even the run's own status.
    out.flush();
    if (!out) {
        errors << "bible-circuit: cannot write the standard output\n";
        return exitCode(ExitStatus::OutputLost);
    }
    return status;
}

}  // namespace bc
