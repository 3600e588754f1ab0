#include "platform/machine.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/screen/image_file.h"

namespace bc {
namespace {

// How long the report shows its last line before it throws away the keys
// typed meanwhile (a player hammering keys must not skip it by accident).
constexpr Cycles kReportDelay = kCyclesPerSecond / 2;

// The module name the fatal-error report shows.
constexpr std::string_view kModuleName = "CIRCUIT";

}  // namespace

Machine::Machine(Host& machineHost, FileLocations locations)
    : host(machineHost),
      speaker(machineHost),
      screen(machineHost, [this] { speaker.beep(); }),
      keyboard(machineHost),
      lineEntry(screen, keyboard, [this] { speaker.beep(); }),
      files(std::move(locations)),
      clock(machineHost, keyboard) {}

void Machine::loadScreenImageFile(std::string_view name, BlockStore& store) {
    bc::loadScreenImageFile(files, name, store);
}

void Machine::loadScreenImageFile(std::string_view name) { bc::loadScreenImageFile(files, name, screen); }

ExitStatus Machine::reportFatalError(const BasicError& error) {
    const std::string message = error.what();
    host.fatalReportBegins();
    host.trace("fatal", message);
    char place[16];
    std::snprintf(place, sizeof place, "%04X:%04X", error.place().segment, error.place().offset);
    screen.printText("", true);
    screen.printText(message + " in module " + std::string(kModuleName) + " at address " + place, true);
    return finishReport();
}

ExitStatus Machine::reportBreak() {
    host.fatalReportBegins();
    host.trace("fatal", "*Break*");
    return finishReport();
}

ExitStatus Machine::finishReport() {
    screen.printText("", true);
    screen.printText("Hit any key to return to system", false);
    if (!reportLastLine.empty()) {
        screen.printText("", true);
        screen.printText(reportLastLine, false);
    }
    host.waitUntil([] { return false; }, host.now() + kReportDelay, Host::WaitKind::Time);
    keyboard.discardWaitingKeys();
    keyboard.waitKey();
    screen.printText("", true);
    // Back to the display mode the program found: the 80-column text screen.
    screen.enterTextScreen();
    screen.setTextWidth(80);
    return ExitStatus::FatalError;
}

}  // namespace bc
