// A run of the headless host: keys from a script, in virtual time, with
// snapshots, a trace, a WAV file and a recording as the options ask.
#pragma once

#include "app/options.h"
#include "platform/machine.h"

namespace bc {

ExitStatus runHeadless(const Options& options, const FileLocations& locations);

}  // namespace bc
