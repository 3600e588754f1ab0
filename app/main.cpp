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
#include "app/settings.h"
#include "app/run_game.h"
#include "host/headless/key_script.h"
#include "host/headless/snapshot_files.h"
#include "host/headless/virtual_host.h"
#include "host/headless/wav_writer.h"
#include "platform/keyboard/entry_parsing.h"
#include "platform/machine.h"
#include "checker/question_check.h"
#ifdef BC_WITH_SDL
#include "host/sdl/window_host.h"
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
    }
    // Once the run has started.
    void open() {
        if (trace) trace->open();
        if (audio) audio->open();
    }
    std::ostream* traceStream() { return trace ? &trace->stream() : nullptr; }
    // The status the run ends with: a lost output outweighs the game's own.
    ExitStatus finish(ExitStatus status) {
        bool complete = !audio || audio->finish(std::cerr);
        if (trace) complete = trace->finish(std::cerr) && complete;
        return complete ? status : ExitStatus::OutputLost;
    }

    std::optional<OutputFile> trace;
    std::optional<OutputFile> audio;
};

std::vector<ScriptCommand> readScript(const std::string& path) {
    if (path == "-") return readKeyScript(std::cin);
    std::error_code error;
    std::ifstream in(path);
    if (!in) throw UsageError(cannotOpen("read the script", path));
    if (fs::is_directory(path, error)) throw UsageError("cannot read the script " + path + ": it is a folder");
    return readKeyScript(in);
}

ExitStatus runHeadless(const Options& options, const FileLocations& locations) {
    std::vector<ScriptCommand> script;
    try {
        script = readScript(options.script);
    } catch (const ScriptError& error) {
        std::cerr << "bible-circuit: script line " << error.line << ": " << error.what() << '\n';
        return ExitStatus::BadScript;
    }
    std::error_code error;
    if (!fs::is_directory(options.snapDir, error)) {
        throw UsageError("the snapshot folder " + options.snapDir.string() + " does not exist");
    }
    RunOutputs outputs(options);
    outputs.open();
    VirtualHost host(options.timeOfDay.value_or(realTimeOfDay()));
    host.setTraceStream(outputs.traceStream());
    Machine machine(host, locations);
    host.attachKeys(&machine.keyboard);
    host.attachTones(&machine.speaker);
    std::optional<WavWriter> audio;
    if (outputs.audio) {
        audio.emplace(outputs.audio->stream());
        host.setSoundSink([&audio](const SoundEvent& event) { audio->add(event); });
    }
    for (const auto& command : script) {
        switch (command.kind) {
            case ScriptCommand::Kind::Press: host.pressKey(command.press, command.name); break;
            case ScriptCommand::Kind::Wait: host.passTime(command.duration); break;
            case ScriptCommand::Kind::Snap:
                host.call([&machine, &options, name = command.name] {
                    try {
                        writeSnapshotFiles(machine.screen, options.snapDir, name);
                    } catch (const std::exception& error) {
                        std::cerr << "bible-circuit: " << error.what() << '\n';
                        throw ProgramEnd{ExitStatus::OutputLost};
                    }
                });
                break;
        }
    }
    const ExitStatus status = runGame(machine);
    host.trace("exit", std::to_string(exitCode(status)));
    if (audio) audio->finish(host.now());
    return outputs.finish(status);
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

ExitStatus runWindow(const Options& options, const FileLocations& locations) {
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
    window.startTime = options.timeOfDay.value_or(realTimeOfDay());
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
    outputs.open();
    const WindowState start = host->windowState();
    Machine machine(*host, locations);
    const ExitStatus status = host->run(machine.screen, machine.keyboard, machine.speaker,
                                        [&machine] { return runGame(machine); });
    rememberRun(settings, remembered, start, host->windowState());
    host->trace("exit", std::to_string(exitCode(status)));
    const ExitStatus ended = outputs.finish(status);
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
        return exitCode(runWindow(options, locations));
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
