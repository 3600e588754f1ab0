#include "app/run_outputs.h"

#include <iostream>
#include <utility>
#include <vector>

#include "app/recording_files.h"
#include "hosts/formats/file_targets.h"

namespace bc {
namespace {

// Two outputs into one file would make one garbled file of both.
void refuseOneFileTwice(const Options& options) {
    std::vector<std::pair<const char*, std::filesystem::path>> named;
    if (options.trace) named.emplace_back("--trace", *options.trace);
    if (options.record) named.emplace_back("--record", *options.record);
    if (options.audioOut) named.emplace_back("--audio-out", *options.audioOut);
    for (std::size_t i = 0; i < named.size(); ++i) {
        for (std::size_t j = i + 1; j < named.size(); ++j) {
            if (sameFile(named[i].second, named[j].second)) {
                throw UsageError(std::string(named[i].first) + " and " + named[j].first + " name one file, " +
                                 named[j].second.string() + ": give each its own");
            }
        }
    }
}

}  // namespace

RunOutputs::RunOutputs(const Options& options) {
    refuseOneFileTwice(options);
    if (options.trace) trace.emplace("trace file", *options.trace);
    if (options.audioOut) audio.emplace("audio file", *options.audioOut);
    if (options.record) record.emplace("recording", *options.record);
}

void RunOutputs::open(const TimeOfDay& start) {
    // All taken before any is emptied: one that cannot be written leaves the others as they were.
    for (std::optional<OutputFile>* output : {&trace, &audio, &record}) {
        if (*output) (*output)->take();
    }
    if (trace) trace->open();
    if (audio) audio->open();
    if (record) {
        record->open();
        recording.emplace(record->stream(), kRecordingProgram, start);
    }
}

ExitStatus RunOutputs::finish(ExitStatus status, Cycles end) {
    if (recording) recording->finish(end);
    bool complete = !audio || audio->finish(std::cerr);
    if (trace) complete = trace->finish(std::cerr) && complete;
    if (record) complete = record->finish(std::cerr) && complete;
    // A run a signal ended says so by its status, whatever its outputs did.
    const bool signalled = status == ExitStatus::Interrupted || status == ExitStatus::Terminated;
    return complete || signalled ? status : ExitStatus::OutputLost;
}

}  // namespace bc
