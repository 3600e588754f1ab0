// The one place where every run of the program ends: whatever failure
// reaches the top becomes one line and a status, and standard output is
// checked once everything has been written to it.
#pragma once

#include <functional>
#include <ostream>

namespace bc {

// Runs the program and returns its exit status: the run's own, FatalError
// (after naming what failed on `errors`) for an exception that reached the
// top, or OutputLost when `out` could not be written.
int endProgram(const std::function<int()>& run, std::ostream& out, std::ostream& errors);

}  // namespace bc
