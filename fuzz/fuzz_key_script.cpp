// The headless script reader over arbitrary bytes: every script either reads
// into commands that make sense or is refused with the number of a line it has.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    int lines = 1;
    for (char c : text) lines += c == '\n';
    try {
        for (const auto& command : bc::readKeyScript(in)) {
            if (command.line < 1 || command.line > lines || command.duration < 0) std::abort();
            if (command.kind == bc::ScriptCommand::Kind::Snap &&
                (command.name.empty() || command.name.find('/') != std::string::npos)) {
                std::abort();
            }
        }
    } catch (const bc::ScriptError& error) {
        if (error.line < 1 || error.line > lines) std::abort();
    }
    return 0;
}
