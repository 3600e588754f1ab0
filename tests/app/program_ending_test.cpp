// The end of every run: a failure that reaches the top is one line and
// status 1, and standard output that cannot be written is status 2.
#include "app/program_ending.h"

#include <gtest/gtest.h>

#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>

#include "host/host.h"

namespace bc {
namespace {

// The run is a callable whose result must come back unchanged, with nothing said on the error
// stream; 3 is used because neither failure status has that value.
TEST(EndProgram, GivesTheRunsOwnStatus) {
    std::ostringstream out, errors;
    EXPECT_EQ(endProgram([] { return 3; }, out, errors), 3);
    EXPECT_EQ(errors.str(), "");
}

// Whatever the exception's type, its what() text follows a fixed prefix and ends in one newline.
// The bad_alloc case expects the standard library's own text for that type.
TEST(EndProgram, NamesAFailureThatReachedTheTopInOneLine) {
    struct FailureCase {
        std::function<int()> run;
        const char* line;
    };
    const FailureCase cases[] = {
        {[]() -> int { throw std::runtime_error("no such thing"); }, "bible-circuit: the program failed: no such thing\n"},
        {[]() -> int { throw std::logic_error("a wait for time that nothing can end"); },
         "bible-circuit: the program failed: a wait for time that nothing can end\n"},
        {[]() -> int { throw std::bad_alloc(); }, "bible-circuit: the program failed: std::bad_alloc\n"},
    };
    for (const FailureCase& c : cases) {
        std::ostringstream out, errors;
        EXPECT_EQ(endProgram(c.run, out, errors), exitCode(ExitStatus::FatalError));
        EXPECT_EQ(errors.str(), c.line);
    }
}

// The run itself returns 0, so the status can only come from the state of the stream. On Linux
// /dev/full opens normally and refuses the bytes when they are written out.
TEST(EndProgram, StandardOutputThatCannotBeWrittenIsALostOutput) {
    std::ofstream full("/dev/full");
    std::ostringstream errors;
    // A text this short stays in the stream's buffer, so the failure shows only once the stream is
    // flushed.
    EXPECT_EQ(endProgram([&full] { full << "the records"; return 0; }, full, errors),
              exitCode(ExitStatus::OutputLost));
    EXPECT_EQ(errors.str(), "bible-circuit: cannot write the standard output\n");
}

}  // namespace
}  // namespace bc
