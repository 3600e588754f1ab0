/*
 * Plays one game without a window. The key script and the snapshot folder are checked first, so a
 * bad one ends the run before the outputs are opened. Then a VirtualHost and a Machine are joined,
 * the script's keys are queued, runGame plays to its end, and outputs.finish turns the game's
 * status into the one returned.
 */
#include "app/headless_run.h"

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

ExitStatus runHeadless(const Options& options, const FileLocations& locations) {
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
    // The machine is built on the host, so the host can be given the keyboard and the speaker only
    // now, before the game starts.
    host.attachKeys(&machine.keyboard);
    host.attachTones(&machine.speaker);
    std::optional<WavWriter> audio;
    if (outputs.audio) {
        audio.emplace(outputs.audio->stream());
        // The sink keeps a reference to audio, which therefore has to outlive runGame.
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
    // The exit line and the end of the WAV are written before outputs.finish, which comes last.
    host.trace("exit", std::to_string(exitCode(status)));
    if (audio) audio->finish(host.now());
    return outputs.finish(status, host.now());
}

}  // namespace bc
