// The converter's file is a new file like any program's: its permissions are
// those the umask leaves of read and write for all, in every build of the
// program, the web build's node program included.
#include <gtest/gtest.h>

#include "scenario_run.h"

namespace bc::test {
namespace {

TEST(ConvertedFile, HasThePermissionsTheUmaskLeaves) {
    const struct {
        const char* umask;
        const char* mode;
    } cases[] = {{"022", "644"}, {"077", "600"}, {"002", "664"}};
    for (const auto& c : cases) {
        ScenarioRun run;
        run.writeFile("list.txt", "Who built the ark?,Noah,Moses,Abraham\n");
        const ShellEnding ending =
            shellEnding(run,
                        std::string("cd $F && umask ") + c.umask +
                            " && $P --convert-questions list.txt mine.tqz >/dev/null && stat -c %a mine.tqz >&2",
                        programWords());
        EXPECT_EQ(ending.status, 0) << c.umask;
        EXPECT_EQ(ending.errors, std::string(c.mode) + "\n") << c.umask;
    }
}

}  // namespace
}  // namespace bc::test
