// Built with the window host only.
#ifdef BC_WITH_SDL
#include "app/window_run.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/recording_files.h"
#include "app/run_game.h"
#include "app/run_outputs.h"
#include "app/script_files.h"
#include "app/settings.h"
#include "packaging/icons/cga_picture.h"
#include "packaging/icons/icon_drawing.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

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

}  // namespace

ReplayPresses replayPresses(const KeyScript& script) {
    return [commands = KeyScript::Commands(script), typing = std::optional<TypedKeys>(), at = Cycles{0}](
               TimedPress& press) mutable {
        for (;;) {
            if (typing) {
                if ((*typing)(press.press, press.name)) {
                    press.at = at;
                    return true;
                }
                typing.reset();
            }
            ScriptCommand command;
            if (!commands.next(command)) return false;
            if (command.kind == ScriptCommand::Kind::Wait) at += command.duration;
            if (command.kind == ScriptCommand::Kind::Type) typing.emplace(std::move(command.name), command.line);
            if (command.kind == ScriptCommand::Kind::Press) {
                press = {at, command.press, std::move(command.name)};
                return true;
            }
        }
    };
}

ExitStatus runWindow(const Options& options, const FileLocations& locations, const KeyScript& script) {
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
    window.replay = replayPresses(script);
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
}  // namespace bc
#endif
