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
    // Throws UsageError when two of them name one file (by one path or two:
    // a symbolic or a hard link).
    explicit RunOutputs(const Options& options);
    // Once the run has started, at the time of day it started at; throws
    // UsageError naming an output that cannot be written.
    void open(const TimeOfDay& start);
    std::ostream* traceStream() { return trace ? &trace->stream() : nullptr; }
    // The status the run ends at `end` with: a lost output outweighs the
    // game's own, a signal's outweighs a lost output.
    ExitStatus finish(ExitStatus status, Cycles end);

    std::optional<OutputFile> trace;
    std::optional<OutputFile> audio;
    std::optional<OutputFile> record;
    std::optional<KeyRecording> recording;  // written to record
};

}  // namespace bc
