// The headless script reader over arbitrary bytes, scripts and recordings
// alike (--replay reads a recording as a script; the corpus holds games the
// program recorded): every script either reads into commands that make sense
// or is refused with the number of a line it has.  A script that reads is a
// replay of presses at moments, and those presses written by the recorder,
// as a run in the window records them, read back as the same presses under
// the same names at the same moments, exact to the cycle, ending at the same
// moment and from the same time of day; then the script plays through the
// whole game.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/game_run.h"
#include "hosts/formats/key_recording.h"

namespace {

[[noreturn]] void breach(const char* what) {
    std::fprintf(stderr, "key script: %s\n", what);
    std::abort();
}

struct TimedPress {
    bc::Cycles at;
    bc::KeyPress press;
    std::string name;

    friend bool operator==(const TimedPress&, const TimedPress&) = default;
};

// What a replay presses, and when: each wait runs from the end of the one before.
struct Replay {
    bc::TimeOfDay start{10, 0, 0, 0};
    std::vector<TimedPress> presses;
    bc::Cycles end = 0;
};

Replay replayOf(const std::vector<bc::ScriptCommand>& script) {
    Replay replay;
    for (const bc::ScriptCommand& command : script) {
        switch (command.kind) {
        case bc::ScriptCommand::Kind::StartTime: replay.start = command.startTime; break;
        case bc::ScriptCommand::Kind::Wait: replay.end += command.duration; break;
        case bc::ScriptCommand::Kind::Press: replay.presses.push_back({replay.end, command.press, command.name}); break;
        case bc::ScriptCommand::Kind::Type: {
            bc::TypedKeys keys(command.name, command.line);
            for (TimedPress typed{replay.end, {}, {}}; keys(typed.press, typed.name);) replay.presses.push_back(typed);
            break;
        }
        case bc::ScriptCommand::Kind::Snap: break;
        }
    }
    return replay;
}

bool sameStart(const bc::TimeOfDay& a, const bc::TimeOfDay& b) {
    return a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds && a.hundredths == b.hundredths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto script = bc::fuzz::readCheckedScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!script) return 0;
    const Replay replay = replayOf(*script);

    std::ostringstream written;
    bc::KeyRecording recording(written, "bible-circuit", replay.start);
    for (const TimedPress& press : replay.presses) recording.press(press.at, press.press, press.name);
    recording.finish(replay.end);
    const auto reread = bc::fuzz::readCheckedScript(written.str());
    if (!reread) breach("a recording of the replay's presses is refused");
    const Replay again = replayOf(*reread);
    if (!sameStart(again.start, replay.start)) breach("the recording starts at another time of day");
    if (again.presses != replay.presses) breach("the recording presses otherwise");
    if (again.end != replay.end) breach("the recording ends at another moment");

    bc::fuzz::runCheckedGame(*script);
    return 0;
}
