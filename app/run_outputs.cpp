/*
 * Carries the optional trace, audio and recording files from the command line through opening to a
 * final check.
 */
#include "app/run_outputs.h"

#include <iostream>

#include "app/recording_files.h"

namespace bc {

RunOutputs::RunOutputs(const Options& options) {
    if (options.trace) trace.emplace("trace file", *options.trace);
    if (options.audioOut) audio.emplace("audio file", *options.audioOut, std::ios::binary);
    if (options.record) record.emplace("recording", *options.record);
}

void RunOutputs::open(const TimeOfDay& start) {
    if (trace) trace->open();
    if (audio) audio->open();
    if (record) {
        record->open();
        // Needs the opened stream, so it follows record->open().
        recording.emplace(record->stream(), kRecordingProgram, start);
    }
}

ExitStatus RunOutputs::finish(ExitStatus status, Cycles end) {
    // Writes into record, so it must come before record->finish.
    if (recording) recording->finish(end);
    bool complete = !audio || audio->finish(std::cerr);
    // finish stands left of && so that it runs even after an earlier loss.
    if (trace) complete = trace->finish(std::cerr) && complete;
    if (record) complete = record->finish(std::cerr) && complete;
    return complete ? status : ExitStatus::OutputLost;
}

}  // namespace bc
