// The emulated PC: one object that owns the devices the game uses.  The game
// receives it and calls the devices' operations under their own names
// (machine.screen.printText, machine.keyboard.pollKey, ...).
#pragma once

#include <string>
#include <string_view>

#include "host/host.h"
#include "platform/core/errors.h"
#include "platform/files/dos_files.h"
#include "platform/keyboard/keyboard.h"
#include "platform/keyboard/line_entry.h"
#include "platform/screen/block_store.h"
#include "platform/screen/screen.h"
#include "platform/sound/speaker.h"
#include "platform/timing/clock.h"
#include "platform/timing/random_generator.h"

namespace bc {

class Machine {
public:
    Machine(Host& host, FileLocations locations);

    Host& host;
    Speaker speaker;
    Screen screen;
    Keyboard keyboard;
    LineEntry lineEntry;
    DosFiles files;
    RandomGenerator random;
    Clock clock;

    // When set, the fatal-error report's last line (the window names the
    // recording of the game there, so that a player can send it).
    std::string reportLastLine;

    // Memory-image files, by their fixed names in the data directory.
    void loadScreenImageFile(std::string_view name, BlockStore& store);
    void loadScreenImageFile(std::string_view name);

    // The fatal-error report: new line, message with module and address,
    // "Hit any key to return to system", one key, the start-up display mode.
    // Returns ExitStatus::FatalError.
    ExitStatus reportFatalError(const BasicError& error);
    // The same report from its third step, after "*Break*" has been written.
    ExitStatus reportBreak();

private:
    ExitStatus finishReport();
};

}  // namespace bc
