#include "app/headless_run.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/run_game.h"
#include "app/run_outputs.h"
#include "app/script_files.h"
#include "hosts/headless/script_queue.h"
#include "hosts/headless/snapshot_files.h"
#include "hosts/headless/virtual_host.h"
#include "hosts/headless/wav_writer.h"

namespace bc {

namespace fs = std::filesystem;

namespace {

// A run longer than a WAV file can hold leaves an audio file without its end.
ExitStatus sayWhetherTheAudioIsWhole(const WavWriter& audio, const OutputFile& file, ExitStatus status) {
    if (audio.complete()) return status;
    const std::uint64_t seconds = audio.sampleCount() / WavWriter::kSampleRate;
    char held[32];
    std::snprintf(held, sizeof held, "%llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
    std::cerr << "bible-circuit: the audio file " << file.path().string() << " is incomplete: a WAV file holds "
              << held << " of sound, and the run went on past it\n";
    return ExitStatus::OutputLost;
}

}  // namespace

ExitStatus runHeadless(const Options& options, const FileLocations& locations, const OutputLimits& limits) {
    const std::optional<KeyScript> read = readScriptOrSay(options.script);
    if (!read) return ExitStatus::BadScript;
    const KeyScript& script = *read;
    std::error_code error;
    if (!fs::is_directory(options.snapDir, error)) {
        throw UsageError("the snapshot folder " + options.snapDir.string() + " does not exist");
    }
    const TimeOfDay start = startTimeOf(options, script);
    RunOutputs outputs(options);
    outputs.open(start);
    VirtualHost host(start);
    host.setTraceStream(outputs.traceStream());
    if (outputs.recording) host.addRecording(&*outputs.recording);
    Machine machine(host, locations);
    host.attachKeys(&machine.keyboard);
    host.attachTones(&machine.speaker);
    std::optional<WavWriter> audio;
    if (outputs.audio) {
        audio.emplace(outputs.audio->stream(), limits.wavSamples);
        host.setSoundSink([&audio](const SoundEvent& event) { audio->add(event); });
    }
    queueScript(host, script, [&machine, &options](const std::string& name) {
        try {
            writeSnapshotFiles(machine.screen, options.snapDir, name);
        } catch (const std::exception& error) {
            std::cerr << "bible-circuit: " << error.what() << '\n';
            throw ProgramEnd{ExitStatus::OutputLost};
        }
    });
    const ExitStatus status = runGame(machine);
    host.trace("exit", std::to_string(exitCode(status)));
    if (audio) audio->finish(host.now());
    const ExitStatus ended = outputs.finish(status, host.now());
    return audio ? sayWhetherTheAudioIsWhole(*audio, *outputs.audio, ended) : ended;
}

}  // namespace bc
