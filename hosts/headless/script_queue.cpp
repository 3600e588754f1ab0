#include "hosts/headless/script_queue.h"

namespace bc {

void queueScript(VirtualHost& host, const std::vector<ScriptCommand>& script,
                 const std::function<void(const std::string& name)>& snap) {
    for (const auto& command : script) {
        switch (command.kind) {
            case ScriptCommand::Kind::Press: host.pressKey(command.press, command.name); break;
            case ScriptCommand::Kind::Type: host.pressKeys(TypedKeys(command.name, command.line)); break;
            case ScriptCommand::Kind::Wait: host.passTime(command.duration); break;
            case ScriptCommand::Kind::Snap: host.call([snap, name = command.name] { snap(name); }); break;
            // The time of day is the host's, given when it is made.
            case ScriptCommand::Kind::StartTime: break;
        }
    }
}

}  // namespace bc
