// The fatal-error report's last line: where the window keeps the game's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "hosts/headless/screen_snapshot.h"

namespace bc {
namespace {

// The rows the report shows while it waits for its key, cut after their last non-blank.
std::vector<std::string> rowsOfTheReport(const std::string& lastLine) {
    test::GameFixture game;
    Machine& machine = *game.machine;
    machine.reportLastLine = lastLine;
    machine.screen.setTextWidth(80);
    std::vector<std::string> rows;
    game.host.passTime(kCyclesPerSecond);
    game.host.call([&] {
        for (const std::string& row : takeSnapshot(machine.screen).textLines)
            rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    });
    game.host.pressKey({KeyPress::Kind::Character, 13, false}, "Enter");
    const BasicError error(ErrorCode::FileNotFound, FailPlace{0x1234, 0x0042});
    EXPECT_EQ(machine.reportFatalError(error), ExitStatus::FatalError);
    return rows;
}

TEST(FatalReport, EndsWithTheLineTheHostGivesIt) {
    const std::vector<std::string> rows = rowsOfTheReport("The keys of this game are in /state/last-game.keys");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[1], "File not found in module CIRCUIT at address 1234:0042");
    EXPECT_EQ(rows[3], "Hit any key to return to system");
    EXPECT_EQ(rows[4], "The keys of this game are in /state/last-game.keys");
}

TEST(FatalReport, EndsWithItsPromptWhenGivenNoLine) {
    const std::vector<std::string> rows = rowsOfTheReport("");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[3], "Hit any key to return to system");
    EXPECT_EQ(rows[4], "");
}

}  // namespace
}  // namespace bc
