// How a run of the game ends: a failed allocation anywhere in the game ends
// through the fatal-error report with "Out of memory", like every failure.
#include "app/run_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <sstream>
#include <string>

#include "hosts/headless/virtual_host.h"
#include "pc/key_names.h"

namespace bc {
namespace {

// A host on which one allocation of the game fails: the first time the game
// enters a screen of the kind given.
class FailingAllocationHost : public VirtualHost {
public:
    explicit FailingAllocationHost(std::string screenEvent) : screenEvent_(std::move(screenEvent)) {}

    void trace(std::string_view event, std::string_view fields) override {
        if (!failed_ && event == "screen" && fields == screenEvent_) {
            failed_ = true;
            throw std::bad_alloc();
        }
        VirtualHost::trace(event, fields);
    }

private:
    std::string screenEvent_;
    bool failed_ = false;
};

TEST(RunGame, AFailedAllocationEndsInTheFatalReportWithOutOfMemory) {
    FailingAllocationHost host("graphics");
    std::ostringstream trace;
    host.setTraceStream(&trace);
    Machine machine(host, FileLocations{BC_DATA_DIR, std::nullopt, BC_DATA_DIR});
    host.attachKeys(&machine.keyboard);
    host.attachTones(&machine.speaker);
    host.pressKey(KeyPress{KeyPress::Kind::Character, 13, false}, "Enter");
    EXPECT_EQ(runGame(machine), ExitStatus::FatalError);
    EXPECT_NE(trace.str().find(" fatal Out of memory\n"), std::string::npos) << trace.str();
}

// The report runs after the game's own code has unwound, with the help key
// still trapped: a help press there must neither open the help menu nor reach
// a game state that is gone, and any other key ends the report.
TEST(RunGame, AHelpPressDuringTheFatalReportOpensNoHelp) {
    VirtualHost host;
    std::ostringstream trace;
    host.setTraceStream(&trace);
    Machine machine(host, FileLocations{BC_DATA_DIR, std::nullopt, BC_DATA_DIR});
    host.attachKeys(&machine.keyboard);
    host.attachTones(&machine.speaker);
    for (const char* key : {"n", "o", "n", "e", "Enter", "1", "Enter"}) host.pressKey(*keyPressFromName(key), key);
    host.passTime(5 * kCyclesPerSecond);
    host.pressKey(*keyPressFromName("F1"), "F1");
    host.passTime(kCyclesPerSecond);
    host.pressKey(*keyPressFromName("Enter"), "Enter");
    EXPECT_EQ(runGame(machine), ExitStatus::FatalError);
    const std::string events = trace.str();
    const std::size_t fatal = events.find(" fatal File not found\n");
    ASSERT_NE(fatal, std::string::npos) << events;
    const std::string report = events.substr(fatal);
    const std::size_t help = report.find(" key F1\n");
    const std::size_t end = report.find(" key Enter\n");
    ASSERT_NE(help, std::string::npos) << report;
    ASSERT_NE(end, std::string::npos) << report;
    // Nothing happens between the help press and the key that ends the report.
    EXPECT_EQ(std::count(report.begin() + help, report.begin() + end, '\n'), 1) << report;
    EXPECT_TRUE(host.scriptDone());
}

}  // namespace
}  // namespace bc
