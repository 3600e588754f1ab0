// A run of the headless host: keys from a script, in virtual time, with
// snapshots, a trace, a WAV file and a recording as the options ask.
#pragma once

#include <cstdint>

#include "app/options.h"
#include "hosts/headless/wav_writer.h"
#include "platform/machine.h"

namespace bc {

// How much an output may hold: what the file formats allow, unless a test
// makes it less to show what happens past it.
struct OutputLimits {
    std::uint64_t wavSamples = WavWriter::kMostSamples;
};

ExitStatus runHeadless(const Options& options, const FileLocations& locations, const OutputLimits& limits = {});

}  // namespace bc
