// How a run of the game ends: a failed allocation anywhere in the game ends
// through the fatal-error report with "Out of memory", like every failure.
#include "app/run_game.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>

#include "host/headless/virtual_host.h"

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

}  // namespace
}  // namespace bc
