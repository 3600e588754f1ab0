// Built with the window host only.
#ifdef BC_WITH_SDL
#include "app/window_run.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/recording_files.h"
#include "app/run_game.h"
#include "app/run_outputs.h"
#include "app/script_files.h"
#include "app/settings.h"
#include "hosts/formats/file_targets.h"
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

// The remembered settings, and what was passed over in them.
SettingsRead rememberedSettings(const std::optional<fs::path>& file) {
    if (!file) return {};
    return readSettings(*file);
}

// What the next run remembers: what this run changed, and otherwise what was
// remembered, so that an option given for one run is not kept.  Only the
// keys that changed are written; the rest of the file stays the player's.
void rememberRun(const std::optional<fs::path>& file, const Settings& remembered, const WindowState& start,
                 const WindowState& end, WindowHost& host) {
    if (!file) return;
    Settings next = remembered;
    if (end.fullscreen != start.fullscreen) next.fullscreen = end.fullscreen;
    if (end.width != start.width || end.height != start.height) {
        next.width = end.width;
        next.height = end.height;
    }
    if (end.mute != start.mute) next.mute = end.mute;
    const std::vector<SettingChange> changes = settingChanges(remembered, next);
    if (changes.empty()) return;
    if (const std::string problem = writeSettingChanges(*file, changes); !problem.empty()) {
        host.tell("cannot write " + file->string() + ": " + problem);
    }
}

// The window keeps its last games itself: an output named over one of them
// would empty it, and the window would then keep or write over it.
void refuseOutputsOverTheKeptGames(const Options& options, const std::optional<fs::path>& folder) {
    if (!folder) return;
    for (const auto& [option, output] : {std::pair{"--trace", &options.trace}, std::pair{"--record", &options.record}}) {
        if (!*output) continue;
        for (const char* kept : {"last-game.keys", "previous-game.keys"}) {
            if (sameFile(**output, *folder / kept)) {
                throw UsageError(std::string(option) + " " + (*output)->string() + " names the window's own " + kept +
                                 ": name another file");
            }
        }
    }
}

// The window's last-game.keys, unless --no-record; a folder that cannot be
// written costs the recording, not the game, and so does a write that fails
// later: it is told once, and the game plays on.
std::unique_ptr<RecordingFile> keepLastGame(const std::optional<fs::path>& folder, const TimeOfDay& start,
                                            WindowHost& host) {
    if (!folder) {
        host.tell("no home folder; the keys of this game are not kept");
        return nullptr;
    }
    try {
        LastGame last = startLastGame(*folder, start);
        if (!last.otherName.empty()) host.tell(last.otherName);
        RecordingFile& file = *last.file;
        file.recording().whenStopped([&host, &file] {
            host.tell("cannot write " + file.path.string() + ": " + file.problem() +
                      "; the keys of this game are no longer kept, and the game plays on");
        });
        return std::move(last.file);
    } catch (const std::runtime_error& error) {
        host.tell(std::string(error.what()) + "; the keys of this game are not kept");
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
    const std::optional<fs::path> recordings = options.noRecord ? std::nullopt : recordingsFolder();
    refuseOutputsOverTheKeptGames(options, recordings);
    RunOutputs outputs(options);
    // A write waiting for a reader that takes nothing does not hold the window once it ends.
    giveUpWaitingWhen(&windowRunEnding);
    const std::optional<fs::path> settings = settingsFile();
    const SettingsRead read = rememberedSettings(settings);
    const Settings& remembered = read.settings;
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
    for (const std::string& problem : read.problems) host->tell(settings->string() + ": " + problem);
    // A player who muted the last run may wonder where the sound went.
    if (window.mute && !options.mute) host->tell("the sound is off, as the last run left it; Alt+M turns it on");
    outputs.open(window.startTime);
    // Once the window is open, so that a start that fails leaves the last game's keys alone.
    const auto lastGame = options.noRecord ? nullptr : keepLastGame(recordings, window.startTime, *host);
    const WindowState start = host->windowState();
    Machine machine(*host, locations);
    if (outputs.recording) {
        host->addRecording(&*outputs.recording);
        outputs.recording->whenStopped([&host, &outputs] {
            host->tell("cannot write the recording " + outputs.record->path().string() + ": " +
                       outputs.record->problem() + "; its keys are no longer written, and the game plays on");
        });
    }
    if (lastGame) {
        host->addRecording(&lastGame->recording());
        machine.reportLastLine = "The keys of this game are in " + lastGame->path.string();
    }
    const ExitStatus status = host->run(machine.screen, machine.keyboard, machine.speaker,
                                        [&machine] { return runGame(machine); });
    rememberRun(settings, remembered, start, host->windowState(), *host);
    host->trace("exit", std::to_string(exitCode(status)));
    if (lastGame) lastGame->recording().finish(host->now());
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
