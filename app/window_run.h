// A run in the window: the remembered settings, the window's icon, the kept
// last game, a replay's keys at their moments, and what the run changed
// remembered for the next.
#pragma once

#include "app/options.h"
#include "hosts/headless/key_script.h"
#include "hosts/sdl/window_host.h"
#include "platform/machine.h"

namespace bc {

// A script's presses at their moments on the game's clock, each made only
// as it is asked for (a typed text stays a text until then): each wait runs
// from the moment the one before it ended.  The script must outlive it.
ReplayPresses replayPresses(const KeyScript& script);

ExitStatus runWindow(const Options& options, const FileLocations& locations, const KeyScript& script);

}  // namespace bc
