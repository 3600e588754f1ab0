// Hands a read key script to the virtual host: each command becomes the
// scripted action it stands for, run in order whenever the game is idle.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hosts/headless/key_script.h"
#include "hosts/headless/virtual_host.h"

namespace bc {

// `snap` writes the snapshot of the given name; each snap command runs a
// copy of it while the game is idle.  The commands are handed over only as
// the host comes to them: the script must outlive the run.
using SnapWriter = std::function<void(const std::string& name)>;
void queueScript(VirtualHost& host, const KeyScript& script, const SnapWriter& snap);
void queueScript(VirtualHost& host, const std::vector<ScriptCommand>& script, const SnapWriter& snap);

}  // namespace bc
