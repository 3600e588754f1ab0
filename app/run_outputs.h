// The outputs a run may write (--trace, --audio-out, --record): named by the
// command line, opened only once the run has started, and each checked when
// the run ends.
#pragma once

#include <optional>
#include <ostream>

#include "app/options.h"
#include "app/output_file.h"
#include "hosts/formats/key_recording.h"
#include "platform/machine.h"

namespace bc {

// The outputs a run may write, not yet opened.
struct RunOutputs {
    explicit RunOutputs(const Options& options);
    // Once the run has started, at the time of day it started at.
    void open(const TimeOfDay& start);
    std::ostream* traceStream() { return trace ? &trace->stream() : nullptr; }
    // The status the run ends at `end` with: a lost output outweighs the game's own.
    ExitStatus finish(ExitStatus status, Cycles end);

    std::optional<OutputFile> trace;
    std::optional<OutputFile> audio;
    std::optional<OutputFile> record;
    std::optional<KeyRecording> recording;  // written to record
};

}  // namespace bc
