// The headless script reader over arbitrary bytes: every script either reads
// into commands that make sense or is refused with the number of a line it
// has; a script that reads is then played through the whole game.
#include <cstdint>
#include <string>

#include "fuzz/game_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto script = bc::fuzz::readCheckedScript(std::string(reinterpret_cast<const char*>(data), size));
    if (script) bc::fuzz::runCheckedGame(*script);
    return 0;
}
