// The program entry: reads the command line, chooses a host, runs the game
// and maps the way it ended to the exit status.
#include <cerrno>
#include <chrono>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/question_conversion.h"
#include "app/output_file.h"
#include "app/program_ending.h"
#include "app/recording_files.h"
#include "app/settings.h"
#include "app/run_game.h"
#include "hosts/headless/key_script.h"
#include "hosts/headless/script_queue.h"
#include "hosts/headless/snapshot_files.h"
#include "hosts/headless/virtual_host.h"
#include "hosts/headless/wav_writer.h"
#include "platform/keyboard/entry_parsing.h"
#include "platform/machine.h"
#include "checker/question_check.h"
#ifdef BC_WITH_SDL
#include "hosts/sdl/window_host.h"
#include "packaging/icons/cga_picture.h"
#include "packaging/icons/icon_drawing.h"
#endif

namespace bc {
namespace {

namespace fs = std::filesystem;

// A folder named on the command line, made absolute.
fs::path absoluteFolder(const char* option, const fs::path& folder) {
    if (folder.empty()) throw UsageError(std::string(option) + " needs a folder");
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    if (error) {
        throw UsageError("cannot find the folder " + folder.string() +
                         ": the folder the program was started in no longer exists");
    }
    return absolute;
}

// The data folder: --data-dir, else the build tree's data next to the
// program, else the installed share folder.
fs::path findDataDir(const Options& options) {
    if (options.dataDir) return absoluteFolder("--data-dir", *options.dataDir);
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside = executable.parent_path() / "data";
        if (fs::is_directory(beside, error)) return beside;
    }
    return BC_INSTALL_DATA_DIR;
}

// Each line of the text after the program's name, as a message of its own.
std::string prefixedLines(const std::string& text) {
    std::istringstream lines(text);
    std::string prefixed;
    for (std::string line; std::getline(lines, line);) prefixed += "bible-circuit: " + line + '\n';
    return prefixed;
}

// "cannot read the script s.txt: No such file or directory", with the
// system's reason for the open that just failed.
std::string cannotOpen(const std::string& what, const fs::path& path) {
    return "cannot " + what + " " + path.string() + ": " + std::strerror(errno);
}

TimeOfDay realTimeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now.time_since_epoch() % std::chrono::seconds(1);
    const int hundredths = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10);
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, hundredths};
}

// The outputs a run may write, not yet opened.
struct RunOutputs {
    explicit RunOutputs(const Options& options) {
        if (options.trace) trace.emplace("trace file", *options.trace);
        if (options.audioOut) audio.emplace("audio file", *options.audioOut, std::ios::binary);
        if (options.record) record.emplace("recording", *options.record);
    }
    // Once the run has started, at the time of day it started at.
    void open(const TimeOfDay& start) {
        if (trace) trace->open();
        if (audio) audio->open();
        if (record) {
            record->open();
            recording.emplace(record->stream(), kRecordingProgram, start);
        }
    }
    std::ostream* traceStream() { return trace ? &trace->stream() : nullptr; }
    // The status the run ends at `end` with: a lost output outweighs the game's own.
    ExitStatus finish(ExitStatus status, Cycles end) {
        if (recording) recording->finish(end);
        bool complete = !audio || audio->finish(std::cerr);
        if (trace) complete = trace->finish(std::cerr) && complete;
        if (record) complete = record->finish(std::cerr) && complete;
        return complete ? status : ExitStatus::OutputLost;
    }

    std::optional<OutputFile> trace;
    std::optional<OutputFile> audio;
    std::optional<OutputFile> record;
    std::optional<KeyRecording> recording;  // written to record
};

// --time-of-day, else the script's own start, else the real time.
TimeOfDay startTimeOf(const Options& options, const std::vector<ScriptCommand>& script) {
    if (options.timeOfDay) return *options.timeOfDay;
    if (!script.empty() && script.front().kind == ScriptCommand::Kind::StartTime) return script.front().startTime;
    return realTimeOfDay();
}

std::vector<ScriptCommand> readScript(const std::string& path) {
    if (path == "-") return readKeyScript(std::cin);
    std::error_code error;
    std::ifstream in(path);
    if (!in) throw UsageError(cannotOpen("read the script", path));
    if (fs::is_directory(path, error)) throw UsageError("cannot read the script " + path + ": it is a folder");
    return readKeyScript(in);
}

// The script, or nullopt once its first line that cannot be understood has been named.
std::optional<std::vector<ScriptCommand>> readScriptOrSay(const std::string& path) {
    try {
        return readScript(path);
    } catch (const ScriptError& error) {
        std::cerr << "bible-circuit: script line " << error.line << ": " << error.what() << '\n';
        return std::nullopt;
    }
}

ExitStatus runHeadless(const Options& options, const FileLocations& locations) {
    const std::optional<std::vector<ScriptCommand>> read = readScriptOrSay(options.script);
    if (!read) return ExitStatus::BadScript;
    const std::vector<ScriptCommand>& script = *read;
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
        audio.emplace(outputs.audio->stream());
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
    return outputs.finish(status, host.now());
}

// --check-questions FILE [COUNT]: the count is read as the count prompt reads it.
int checkQuestions(const Options& options, const FileLocations& locations) {
    std::optional<float> count;
    if (options.checkQuestionsCount) {
        const NumberEntry entry = parseNumberEntry(*options.checkQuestionsCount);
        if (entry.status != NumberEntry::Status::Accepted) {
            throw UsageError("the count \"" + *options.checkQuestionsCount + "\" is not a number");
        }
        count = entry.value;
    }
    std::ostringstream errors;
    const int status = checkQuestionFile(DosFiles(locations), *options.checkQuestionsFile, count, std::cout, errors);
    std::cerr << prefixedLines(errors.str());
    return status;
}

int convertQuestions(const Options& options) {
    std::ostringstream errors;
    const int status = convertQuestionFile(*options.convertQuestionsFrom, *options.convertQuestionsTo, std::cout, errors);
    std::cerr << prefixedLines(errors.str());
    return status;
}

#ifdef BC_WITH_SDL
// The window's icon, drawn as the desktop icons are: a size the desktop
// scales down well.
constexpr int kWindowIconSize = 64;

// Fills in the icon; a data folder without the picture leaves the window without one.
void drawWindowIcon(const fs::path& dataDir, WindowOptions& window) {
    try {
        const icons::CgaPicture picture = icons::readImageBlockFile(dataDir / BC_ICON_PICTURE);
        const icons::RgbaImage icon =
            icons::drawSizedIcon(icons::cropToDrawing(picture),
                                 icons::cropRegion(picture, icons::parseRegion(BC_ICON_DETAIL)), kWindowIconSize);
        window.iconSize = icon.width;
        window.iconRgba = icon.rgba;
    } catch (const std::exception&) {
    }
}

// The remembered settings; a damaged file is told in one line and gives the defaults.
Settings rememberedSettings(const std::optional<fs::path>& file) {
    if (!file) return {};
    const SettingsRead read = readSettings(*file);
    if (!read.problem.empty()) {
        std::cerr << "bible-circuit: " << file->string() << ": " << read.problem << "; the defaults are used\n";
    }
    return read.settings;
}

// What the next run remembers: what this run changed, and otherwise what was
// remembered, so that an option given for one run is not kept.
void rememberRun(const std::optional<fs::path>& file, const Settings& remembered, const WindowState& start,
                 const WindowState& end) {
    if (!file) return;
    Settings next = remembered;
    if (end.fullscreen != start.fullscreen) next.fullscreen = end.fullscreen;
    if (end.width != start.width || end.height != start.height) {
        next.width = end.width;
        next.height = end.height;
    }
    if (end.mute != start.mute) next.mute = end.mute;
    if (next == remembered) return;
    if (!writeSettings(*file, next)) {
        std::cerr << "bible-circuit: cannot write " << file->string() << ": " << std::strerror(errno) << '\n';
    }
}

// A script's presses at their moments on the game's clock: each wait runs
// from the moment the one before it ended.
std::vector<TimedPress> timedPresses(const std::vector<ScriptCommand>& script) {
    std::vector<TimedPress> presses;
    Cycles at = 0;
    for (const auto& command : script) {
        if (command.kind == ScriptCommand::Kind::Wait) at += command.duration;
        if (command.kind == ScriptCommand::Kind::Press) presses.push_back({at, command.press, command.name});
        if (command.kind == ScriptCommand::Kind::Type) {
            TypedKeys keys(command.name, command.line);
            for (TimedPress typed{at, {}, {}}; keys(typed.press, typed.name);) presses.push_back(typed);
        }
    }
    return presses;
}

// The window's last-game.keys, unless --no-record; a folder that cannot be
// written costs the recording, not the game.
std::unique_ptr<RecordingFile> keepLastGame(const Options& options, const TimeOfDay& start) {
    if (options.noRecord) return nullptr;
    const std::optional<fs::path> folder = recordingsFolder();
    if (!folder) {
        std::cerr << "bible-circuit: no home folder; the keys of this game are not kept\n";
        return nullptr;
    }
    try {
        return startLastGame(*folder, start);
    } catch (const std::runtime_error& error) {
        std::cerr << "bible-circuit: " << error.what() << "; the keys of this game are not kept\n";
        return nullptr;
    }
}

ExitStatus runWindow(const Options& options, const FileLocations& locations, const std::vector<ScriptCommand>& script) {
    RunOutputs outputs(options);
    const std::optional<fs::path> settings = settingsFile();
    const Settings remembered = rememberedSettings(settings);
    WindowOptions window;
    window.scale = options.scale;
    window.width = remembered.width;
    window.height = remembered.height;
    window.fullscreen = options.fullscreen.value_or(remembered.fullscreen);
    window.mute = options.mute.value_or(remembered.mute);
    window.volume = options.volume.value_or(remembered.volume);
    window.startTime = startTimeOf(options, script);
    window.replay = timedPresses(script);
    window.appId = BC_APP_ID;
    drawWindowIcon(locations.dataDir, window);
    window.trace = outputs.traceStream();
    std::unique_ptr<WindowHost> host;
    try {
        host = openWindowHost(window);
    } catch (const std::exception& error) {
        std::cerr << "bible-circuit: cannot open a window: " << error.what() << '\n'
                  << "bible-circuit: without a display, play headless: bible-circuit --headless --script FILE\n";
        return ExitStatus::FatalError;
    }
    outputs.open(window.startTime);
    // Once the window is open, so that a start that fails leaves the last game's keys alone.
    const auto lastGame = keepLastGame(options, window.startTime);
    const WindowState start = host->windowState();
    Machine machine(*host, locations);
    if (outputs.recording) host->addRecording(&*outputs.recording);
    if (lastGame) {
        host->addRecording(&lastGame->recording());
        machine.reportLastLine = "The keys of this game are in " + lastGame->path.string();
    }
    const ExitStatus status = host->run(machine.screen, machine.keyboard, machine.speaker,
                                        [&machine] { return runGame(machine); });
    rememberRun(settings, remembered, start, host->windowState());
    host->trace("exit", std::to_string(exitCode(status)));
    if (lastGame) {
        lastGame->recording().finish(host->now());
        if (!lastGame->recording().good()) {
            std::cerr << "bible-circuit: cannot write " << lastGame->path.string() << ": it is incomplete\n";
        }
    }
    const ExitStatus ended = outputs.finish(status, host->now());
    if (host->gameLeftBehind()) {
        // The game's thread is still inside the machine: end here, before
        // anything it uses is destroyed.
        std::cout.flush();
        std::_Exit(exitCode(ended));
    }
    return ended;
}
#endif

int runProgram(const std::vector<std::string>& arguments) {
    Options options;
    try {
        options = parseOptions(arguments);
    } catch (const UsageError& error) {
        std::cerr << "bible-circuit: " << error.what() << '\n'
                  << "Try 'bible-circuit --help' for more information.\n";
        return exitCode(ExitStatus::BadCommandLine);
    }
    if (options.help) {
        std::cout << usageText();
        return exitCode(ExitStatus::Normal);
    }
    if (options.version) {
        std::cout << "bible-circuit " << BC_VERSION << '\n';
        return exitCode(ExitStatus::Normal);
    }
    try {
        // Started from a folder that has since been deleted, the game plays
        // on: only a typed relative path needs the start folder, and such a
        // path is not found.
        std::error_code error;
        const FileLocations locations{
            findDataDir(options),
            options.driveC ? std::optional(absoluteFolder("--drive-c", *options.driveC)) : std::nullopt,
            fs::current_path(error)};
        if (options.checkQuestionsFile) return checkQuestions(options, locations);
        if (options.convertQuestionsFrom) return convertQuestions(options);
        if (options.headless) return exitCode(runHeadless(options, locations));
#ifdef BC_WITH_SDL
        // A replay's script is read before the window opens: a bad line is told at once.
        const std::optional<std::vector<ScriptCommand>> script =
            options.replay ? readScriptOrSay(*options.replay) : std::vector<ScriptCommand>{};
        if (!script) return exitCode(ExitStatus::BadScript);
        return exitCode(runWindow(options, locations, *script));
#else
        std::cerr << "bible-circuit: this build has no window; play headless: --headless --script FILE\n";
        return exitCode(ExitStatus::BadCommandLine);
#endif
    } catch (const UsageError& error) {
        std::cerr << "bible-circuit: " << error.what() << '\n';
        return exitCode(ExitStatus::BadCommandLine);
    }
}

}  // namespace
}  // namespace bc

int main(int argc, char** argv) {
    // A closed pipe is an output that cannot be written, reported as such,
    // not a signal that ends the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return bc::endProgram([&arguments] { return bc::runProgram(arguments); }, std::cout, std::cerr);
}
