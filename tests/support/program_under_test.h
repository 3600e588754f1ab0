// The built program that whole-program tests run, as a shell command:
// $BC_PROGRAM when set (such as "node build-web/bible-circuit.js", the web
// build's program), otherwise the native build's program.
#pragma once

#include <cstdlib>
#include <string>

#include "tests/support/shell_quoting.h"

namespace bc::test {

// The native build's program, for what only it does (signals, devices).
inline constexpr const char* kNativeProgram = BC_BUILD_DIR "/bible-circuit";

inline std::string programCommand() {
    const char* program = std::getenv("BC_PROGRAM");
    if (program != nullptr && *program != '\0') return program;
    return shellQuoted(kNativeProgram);
}

// The same as words, unquoted, for a shell variable whose words name it.
inline std::string programWords() {
    const char* program = std::getenv("BC_PROGRAM");
    if (program != nullptr && *program != '\0') return program;
    return kNativeProgram;
}

}  // namespace bc::test
