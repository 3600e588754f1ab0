// Without a display the window program must say that no window can be
// opened, not play on unseen.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace bc {
namespace {

TEST(NoDisplay, TheProgramSaysSoAndPointsToTheHeadlessMode) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                                "timeout -s KILL 30 " BC_BUILD_DIR "/bible-circuit 2>&1";
    FILE* program = popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::string output;
    std::array<char, 256> chunk;
    while (std::fgets(chunk.data(), chunk.size(), program) != nullptr) output += chunk.data();
    const int status = pclose(program);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("cannot open a window"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
}

}  // namespace
}  // namespace bc
