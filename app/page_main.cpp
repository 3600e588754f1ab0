// The web page's program: the game on the page host.  The page passes what
// its address asks for as arguments: --mute, --trace, and --time-of-day
// (the browser's own clock when the address gives none).  Drive C: is a
// folder of the page's memory holding TRIVIA, the game's data, and the
// question files a player gives the page.  The page keeps the game's keys
// as the window keeps last-game.keys, and the fatal-error report says where.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/options.h"
#include "app/recording_files.h"
#include "app/run_game.h"
#include "hosts/web/page_host.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
    bc::PageOptions options;
    options.recordingProgram = bc::kRecordingProgram;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--mute") {
            options.mute = true;
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--time-of-day" && i + 1 < argc) {
            const std::optional<bc::TimeOfDay> time = bc::parseTimeOfDay(argv[++i]);
            if (!time) {
                std::cerr << "bible-circuit: not a time of day: " << argv[i] << '\n';
                return bc::exitCode(bc::ExitStatus::BadCommandLine);
            }
            options.startTime = *time;
        } else {
            std::cerr << "bible-circuit: not a page argument: " << argument << '\n';
            return bc::exitCode(bc::ExitStatus::BadCommandLine);
        }
    }
    const std::filesystem::path driveC = "/c";
    std::filesystem::create_directories(driveC);
    bc::PageHost host(options);
    bc::Machine machine(host, bc::FileLocations{driveC / "TRIVIA", driveC, driveC});
    machine.reportLastLine = bc::PageHost::kKeysReportLine;
    const bc::ExitStatus status = host.run(machine.screen, machine.keyboard, machine.speaker,
                                [&machine] { return bc::runGame(machine); });
    host.trace("exit", std::to_string(bc::exitCode(status)));
    return bc::exitCode(status);
}
