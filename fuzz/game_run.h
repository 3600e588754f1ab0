// The whole game run headless on a key script in this fuzzing process, with
// the checks that hold of every run: it ends with an exit status of the
// headless contract, virtual time stays within what the script can account
// for, every fatal report carries one of the game's own messages, and the
// screen, the key queue and the tone queue stay within their sizes at every
// wait.  A breach prints what broke and aborts, so the fuzzer keeps the input.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/key_script.h"

namespace bc::fuzz {

// The files of game runs in this process: a copy of the game's data folder,
// a start folder holding a small question file ("questions.tqz", typed at
// the first prompt), and a folder for snapshots.  Made on first use.
class GameFolders {
public:
    static GameFolders& get();

    std::filesystem::path dataDir;
    std::filesystem::path startDir;
    std::filesystem::path snapDir;
    // Every file a run reads, with its original bytes, in a stable order.
    std::map<std::filesystem::path, std::string> originals;

private:
    GameFolders();
};

// Runs the game on the script; returns its exit status (0, 1 or 3) after
// checking the run.
int runCheckedGame(const std::vector<ScriptCommand>& script);

// Reads a script as the program does; a script the reader refuses ends the
// run with status 4, and the line it names must be one the script has.
// Returns nothing then.
std::optional<std::vector<ScriptCommand>> readCheckedScript(const std::string& text);

}  // namespace bc::fuzz
