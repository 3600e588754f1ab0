// Plays a key script headless, as the program's --headless does, and writes
// the screens of the snapshots it names as the window shows them at a given
// size: the pictures of the desktop program for software stores.
//
//   bc-make-window-shots SCRIPT HH:MM:SS.CC DATA_DIR OUT_DIR WIDTH HEIGHT NAME...
//
// writes OUT_DIR/window-NAME.png for each snapshot NAME of the script that
// is listed; the script's other snapshots are passed over.
#include <algorithm>
#include <charconv>
#include <exception>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/run_game.h"
#include "hosts/headless/key_script.h"
#include "hosts/headless/script_queue.h"
#include "hosts/headless/virtual_host.h"
#include "hosts/formats/png_file.h"
#include "hosts/formats/time_of_day.h"
#include "platform/machine.h"
#include "tools/screenshots/window_picture.h"

namespace {

int sizeArgument(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > 8192) {
        throw std::runtime_error("not a size in pixels: " + text);
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 8) {
        std::cerr << "usage: bc-make-window-shots SCRIPT HH:MM:SS.CC DATA_DIR OUT_DIR WIDTH HEIGHT NAME...\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string("cannot read the script ") + argv[1]);
        const std::vector<bc::ScriptCommand> script = bc::readKeyScript(in);
        const std::optional<bc::TimeOfDay> start = bc::parseTimeOfDay(argv[2]);
        if (!start) throw std::runtime_error(std::string("not a time of day HH:MM:SS.CC: ") + argv[2]);
        const std::filesystem::path outDir = argv[4];
        const int width = sizeArgument(argv[5]);
        const int height = sizeArgument(argv[6]);
        std::set<std::string> wanted(argv + 7, argv + argc);

        bc::VirtualHost host(*start);
        bc::Machine machine(host, bc::FileLocations{argv[3], std::nullopt, {}});
        host.attachKeys(&machine.keyboard);
        host.attachTones(&machine.speaker);
        bc::queueScript(host, script, [&](const std::string& name) {
            if (wanted.erase(name) == 0) return;
            bc::Frame frame;
            // What a person sees: blinking text in its visible phase, no cursor.
            machine.screen.render(frame, bc::RenderOptions{true, false});
            bc::writePngFile(outDir / ("window-" + name + ".png"), bc::windowPicture(frame, width, height));
        });
        const bc::ExitStatus status = bc::runGame(machine);
        if (!wanted.empty()) {
            std::cerr << "bc-make-window-shots: the script took no snapshot " << *wanted.begin() << '\n';
            return 1;
        }
        return status == bc::ExitStatus::FatalError ? 1 : 0;
    } catch (const bc::ScriptError& error) {
        std::cerr << "bc-make-window-shots: " << argv[1] << ": line " << error.line << ": " << error.what() << '\n';
    } catch (const std::exception& error) {
        std::cerr << "bc-make-window-shots: " << error.what() << '\n';
    }
    return 1;
}
