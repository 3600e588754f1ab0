/*
 * Feeds a script to the host through a callback that queues one command per call and returns false
 * once none is left. The two overloads differ only in where the next command comes from: parsed
 * from the script's text, or taken from a vector.
 */
#include "hosts/headless/script_queue.h"

namespace bc {
namespace {

void queueCommand(VirtualHost& host, const ScriptCommand& command, const SnapWriter& snap) {
    switch (command.kind) {
        case ScriptCommand::Kind::Press: host.pressKey(command.press, command.name); break;
        case ScriptCommand::Kind::Type: host.pressKeys(TypedKeys(command.name, command.line)); break;
        case ScriptCommand::Kind::Wait: host.passTime(command.duration); break;
        // The name is captured by value, so the action still has it when the command it came from
        // is gone.
        case ScriptCommand::Kind::Snap: host.call([snap, name = command.name] { snap(name); }); break;
        // The time of day is the host's, given when it is made.
        case ScriptCommand::Kind::StartTime: break;
    }
}

}  // namespace

void queueScript(VirtualHost& host, const KeyScript& script, const SnapWriter& snap) {
    host.followScript([&host, commands = KeyScript::Commands(script), snap]() mutable {
        ScriptCommand command;
        if (!commands.next(command)) return false;
        queueCommand(host, command, snap);
        return true;
    });
}

// The vector is captured by reference, while the position is kept in the callback itself from one
// call to the next.
void queueScript(VirtualHost& host, const std::vector<ScriptCommand>& script, const SnapWriter& snap) {
    host.followScript([&host, &script, snap, next = std::size_t{0}]() mutable {
        if (next == script.size()) return false;
        queueCommand(host, script[next++], snap);
        return true;
    });
}

}  // namespace bc
