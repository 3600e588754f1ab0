// A whole two-player game played headless by a planned script, every sound,
// pause and screen included: how much faster than real time it runs, and
// the peak memory of the process.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <sstream>
#include <vector>

#include "app/run_game.h"
#include "hosts/headless/key_script.h"
#include "hosts/headless/virtual_host.h"
#include "platform/machine.h"
#include "tests/support/game_planner.h"

namespace bc {
namespace {

constexpr int kMissedTurns = 60;
constexpr std::array<int, 4> kCategoryBoxes{6, 12, 18, 1};

struct PlannedGame {
    std::vector<ScriptCommand> script;
    int turns = 0;
};

// Sixty turns of misses that pass the turn to and fro, then one player
// collects the four categories, misses nothing more and wins.
PlannedGame planGame() {
    test::GamePlanner plan(36000.0, 100);
    PlannedGame game;
    plan.key("Enter");  // the shipped question bank
    plan.setUpPlayer("Ann", "3");
    plan.setUpPlayer("Ben", "7");
    for (; game.turns < kMissedTurns; ++game.turns) {
        plan.roll();
        plan.chooseToward(kCategoryBoxes[static_cast<std::size_t>(game.turns % 4)]);
        plan.answer(false);
    }
    const int winner = plan.current();
    while (plan.wonCount(winner) < 4) {
        int target = 0;
        for (int category = 1; category <= 4; ++category)
            if (!plan.hasWon(winner, category)) target = kCategoryBoxes[static_cast<std::size_t>(category - 1)];
        plan.roll();
        plan.chooseToward(target);
        plan.answer(true);
        ++game.turns;
    }
    plan.key("Space");  // the final question's intro
    plan.answer(true);
    plan.key("Space");  // the win screen
    plan.key("x");      // the exit menu
    std::istringstream in(plan.script());
    game.script = readKeyScript(in);
    return game;
}

void BM_WholeGameHeadless(benchmark::State& state) {
    const PlannedGame game = planGame();
    double simulatedSeconds = 0;
    double realSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        VirtualHost host(TimeOfDay{10, 0, 0, 0});
        Machine machine(host, FileLocations{BC_DATA_DIR, std::nullopt, BC_DATA_DIR});
        host.attachKeys(&machine.keyboard);
        host.attachTones(&machine.speaker);
        for (const ScriptCommand& command : game.script) {
            if (command.kind == ScriptCommand::Kind::Press) host.pressKey(command.press, command.name);
            if (command.kind == ScriptCommand::Kind::Type) host.pressKeys(TypedKeys(command.name, command.line));
            if (command.kind == ScriptCommand::Kind::Wait) host.passTime(command.duration);
        }
        const ExitStatus status = runGame(machine);
        if (status != ExitStatus::Normal) state.SkipWithError("the planned game did not end through the exit menu");
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulatedSeconds += static_cast<double>(host.now()) / kCyclesPerSecond;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["turns"] = game.turns;
    state.counters["simulated_s"] = simulatedSeconds / static_cast<double>(state.iterations());
    state.counters["faster_than_real_time"] = simulatedSeconds / realSeconds;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WholeGameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bc

BENCHMARK_MAIN();
