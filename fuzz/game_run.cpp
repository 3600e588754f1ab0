/*
 * Plays one key script through the whole game on a virtual host and aborts the process once a rule
 * is found broken. A script's text goes through readCheckedScript first, and its commands then go
 * to runCheckedGame, which builds host and machine, queues the script and runs the game. The host
 * tests the machine's state around its waits, and afterwards the trace is compared with the way
 * the run ended. The folders are set up once per process and shared by later runs, so a caller
 * that changes a file there must write back the bytes kept in originals.
 */
#include "fuzz/game_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "app/run_game.h"
#include "fuzz/work_folder.h"
#include "hosts/headless/script_queue.h"
#include "hosts/headless/snapshot_files.h"
#include "hosts/headless/virtual_host.h"
#include "platform/machine.h"

namespace bc::fuzz {
namespace {

namespace fs = std::filesystem;

// The time the scenario tests start at, so that their scripts play here as
// planned; a script's own start wins.
constexpr TimeOfDay kStartTime{10, 0, 0, 0};

// Only the first command can set the start; a StartTime further down is not looked at here.
TimeOfDay startTimeOf(const std::vector<ScriptCommand>& script) {
    if (!script.empty() && script.front().kind == ScriptCommand::Kind::StartTime) return script.front().startTime;
    return kStartTime;
}

// The longest the game runs on its own after a scripted action (the longest
// melody and pause take a few seconds).
constexpr Cycles kTimePerAction = 60 * kCyclesPerSecond;

// Four records whose answers differ, as the scenario tests type them.
constexpr std::string_view kStartQuestions =
    "Question 1?,Right 1,Wrong 1a,Wrong 1b\r\n"
    "Question 2?,Right 2,Wrong 2a,Wrong 2b\r\n"
    "Question 3?,Right 3,Wrong 3a,Wrong 3b\r\n"
    "Question 4?,Right 4,Wrong 4a,Wrong 4b\r\n";

// Aborting instead of throwing means no handler between here and the fuzzer can swallow the
// finding.
[[noreturn]] void breach(const std::string& what) {
    std::fprintf(stderr, "game run: %s\n", what.c_str());
    std::abort();
}

// Opening the stream cuts an existing file to nothing, so shorter bytes leave no tail of the old
// contents.
void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The messages a fatal report may show: the game's own, and the break.
const std::set<std::string>& fatalMessages() {
    static const std::set<std::string> messages = [] {
        std::set<std::string> all{"*Break*"};
        for (const ErrorCode code :
             {ErrorCode::IllegalFunctionCall, ErrorCode::Overflow, ErrorCode::OutOfMemory, ErrorCode::FileNotFound,
              ErrorCode::BadFileMode, ErrorCode::InputPastEndOfFile, ErrorCode::BadFileName,
              ErrorCode::PermissionDenied, ErrorCode::PathFileAccessError, ErrorCode::PathNotFound,
              ErrorCode::ImageTooLarge, ErrorCode::NotDisplayMemory}) {
            // Taking the texts from errorMessage keeps this set in step with the wording the game
            // uses.
            all.insert(errorMessage(static_cast<int>(code)));
        }
        return all;
    }();
    return messages;
}

// What the script can account for: its waits, and a while for the game to
// run on its own after each action and at the end.
Cycles timeLimit(const std::vector<ScriptCommand>& script) {
    // Starting at one allowance covers the run after the last command. A wait of 5 seconds and a
    // typed text of 3 bytes give 60 + 5 + 180 = 245 seconds.
    Cycles limit = kTimePerAction;
    for (const ScriptCommand& command : script) {
        // A typed text is an action a character (it has at most a character a byte).
        const Cycles step = command.kind == ScriptCommand::Kind::Wait ? command.duration
                            : command.kind == ScriptCommand::Kind::Type
                                ? kTimePerAction * static_cast<Cycles>(command.name.size())
                                : kTimePerAction;
        // The comparison is made before adding, so the sum stops at kNoDeadline instead of
        // overflowing. It relies on durations not being negative, which readCheckedScript makes
        // sure of.
        limit = step > kNoDeadline - limit ? kNoDeadline : limit + step;
    }
    return limit;
}

// The virtual host of the headless run, checking the machine each time the game waits.
class CheckedHost final : public VirtualHost {
public:
    // The machine needs the host to be built, so the host comes first and holds a reference to the
    // caller's pointer, not a copy. Setting that pointer later is what switches the machine checks
    // on.
    CheckedHost(TimeOfDay start, const Machine*& machine, Cycles limit)
        : VirtualHost(start), machine_(machine), limit_(limit) {}

    void waitUntil(const std::function<bool()>& condition, Cycles deadline, WaitKind kind) override {
        // The first check sees what the game did since its last wait, the second what happened
        // while time passed.
        check();
        VirtualHost::waitUntil(condition, deadline, kind);
        check();
    }

    void check() const {
        if (now() > limit_) breach("virtual time ran past what the script accounts for");
        // Before the machine exists only the time limit can be checked.
        if (machine_ == nullptr) return;
        const Screen& screen = machine_->screen;
        const int width = screen.mode() == ScreenMode::Graphics ? 40 : screen.width();
        if (width != 40 && width != 80) breach("a text width of " + std::to_string(width));
        if (screen.cursorRow() < 1 || screen.cursorRow() > 25) breach("the cursor left the rows");
        // One past the width is allowed: column 81 on an 80-column screen, 41 on a 40-column one.
        if (screen.cursorColumn() < 1 || screen.cursorColumn() > width + 1) breach("the cursor left the columns");
        if (machine_->keyboard.waitingKeys() > kKeyQueueCapacity) breach("the key queue overflowed");
        if (machine_->speaker.waitingRecords() > ToneQueue::kCapacity) breach("the tone queue overflowed");
    }

private:
    const Machine*& machine_;
    Cycles limit_;
};

void checkTrace(const std::string& trace, ExitStatus status) {
    std::istringstream lines(trace);
    int reports = 0;
    for (std::string line; std::getline(lines, line);) {
        // The word after the first space is tested. Without a space, find gives npos and adding 1
        // wraps to 0, so the line is tested from its start.
        const std::size_t word = line.find(' ') + 1;
        if (line.compare(word, 6, "fatal ") != 0) continue;
        ++reports;
        const std::string message = line.substr(word + 6);
        if (fatalMessages().count(message) == 0) breach("a fatal report with the message \"" + message + "\"");
    }
    // A run that ended in a fatal error must have reported it exactly once, and any other run not
    // at all.
    if (reports != (status == ExitStatus::FatalError ? 1 : 0)) {
        breach(std::to_string(reports) + " fatal reports in a run that ended with status " +
               std::to_string(exitCode(status)));
    }
}

}  // namespace

GameFolders& GameFolders::get() {
    static GameFolders folders;
    return folders;
}

GameFolders::GameFolders() {
    const fs::path& work = workFolder("game");
    dataDir = work / "data";
    startDir = work / "start";
    snapDir = work / "snaps";
    for (const fs::path& folder : {dataDir, startDir, snapDir}) fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(BC_DATA_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The key is the path of the copy, not of the source, so a caller can restore a file
        // straight from its map entry.
        originals[dataDir / entry.path().filename()] = {std::istreambuf_iterator<char>(in), {}};
    }
    originals[startDir / "questions.tqz"] = kStartQuestions;
    for (const auto& [path, bytes] : originals) writeBytes(path, bytes);
}

int runCheckedGame(const std::vector<ScriptCommand>& script) {
    const GameFolders& folders = GameFolders::get();
    const Machine* watched = nullptr;
    CheckedHost host(startTimeOf(script), watched, timeLimit(script));
    std::ostringstream trace;
    host.setTraceStream(&trace);
    Machine machine(host, FileLocations{folders.dataDir, std::nullopt, folders.startDir});
    // From here on the host's checks cover the machine too; this has to come before runGame.
    watched = &machine;
    host.attachKeys(&machine.keyboard);
    host.attachTones(&machine.speaker);
    bool snapped = false;
    queueScript(host, script, [&machine, &folders, &snapped](const std::string& name) {
        try {
            writeSnapshotFiles(machine.screen, folders.snapDir, name);
        } catch (const std::exception& error) {
            // A failed write ends the process here, so the exception does not travel on into the
            // code that called back.
            breach(std::string("a snapshot failed: ") + error.what());
        }
        snapped = true;
    });
    const ExitStatus status = runGame(machine);
    // Covers what the game did after its last wait, which waitUntil had no chance to see.
    host.check();
    if (status != ExitStatus::Normal && status != ExitStatus::FatalError && status != ExitStatus::ScriptRanOut) {
        breach("the run ended with status " + std::to_string(exitCode(status)));
    }
    checkTrace(trace.str(), status);
    if (snapped) {
        // Names differ from run to run: keep the folder from filling up.
        fs::remove_all(folders.snapDir);
        // remove_all takes the folder itself away, and GameFolders creates it only once, so the
        // next run needs it made again.
        fs::create_directory(folders.snapDir);
    }
    return exitCode(status);
}

std::optional<std::vector<ScriptCommand>> readCheckedScript(const std::string& text) {
    // An upper bound for line numbers: an empty text counts as 1 line, and "a" with a newline
    // after it as 2.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    std::istringstream in(text);
    try {
        std::vector<ScriptCommand> script = readKeyScript(in);
        for (const ScriptCommand& command : script) {
            if (command.line < 1 || command.line > lines) breach("a command from a line the script does not have");
            if (command.duration < 0) breach("a wait of negative length");
            if (command.kind == ScriptCommand::Kind::Snap &&
                (command.name.empty() || command.name.find_first_of("/\\") != std::string::npos)) {
                // The name becomes part of a path in the snapshot folder, so a separator could
                // lead out of it.
                breach("a snapshot name that is not a plain file name");
            }
            if (command.kind == ScriptCommand::Kind::Type) {
                TypedKeys keys(command.name, command.line);
                KeyPress press;
                std::string keyName;
                // Expands the text as far as it goes; each press must be a character of code 32 or
                // above and carry a key name.
                while (keys(press, keyName)) {
                    if (press.kind != KeyPress::Kind::Character || press.code < 32 || keyName.empty()) {
                        breach("a typed text that presses what a keyboard cannot type");
                    }
                }
            }
        }
        return script;
    } catch (const ScriptError& error) {
        // A rejected script is an ordinary result and gives nullopt, but the error must still
        // point at a line within the text.
        if (error.line < 1 || error.line > lines) breach("a script error on a line the script does not have");
        return std::nullopt;
    }
}

}  // namespace bc::fuzz
