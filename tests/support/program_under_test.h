// The built program that whole-program tests run, as a shell command:
// $BC_PROGRAM when set (such as "node build-web/bible-circuit.js", the web
// build's program), otherwise the native build's program.
#pragma once

#include <cstdlib>
#include <string>

#include "tests/support/shell_quoting.h"

namespace bc::test {

inline std::string programCommand() {
    const char* program = std::getenv("BC_PROGRAM");
    if (program != nullptr && *program != '\0') return program;
    return shellQuoted(BC_BUILD_DIR "/bible-circuit");
}

}  // namespace bc::test
