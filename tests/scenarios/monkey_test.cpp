// Many headless games on random key scripts from fixed seeds: each run ends
// normally or with its script run out, and never crashes or hangs; the only
// fatal report it may meet is "*Break*" from Ctrl+C or Ctrl+Break in a line entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "scenario_run.h"

namespace bc::test {
namespace {

constexpr int kRuns = 200;
constexpr int kParallelRuns = 4;

// Keys the game reacts to come often, so that random games get far.
const std::vector<std::string> kFrequentKeys{"Enter", "Space", "1", "2", "3", "4", "5", "9", "a", "b", "c",
                                             "A", "C", "F1", "x"};
const std::vector<std::string> kOtherKeys{
    "Esc", "Tab", "Backspace", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del",
    "F2", "F5", "F10", "F11", "F12", "Shift+F1", "Ctrl+F1", "Alt+F1", "Shift+Tab", "Ctrl+Left", "Ctrl+Right",
    "Ctrl+End", "Ctrl+Home", "Ctrl+PgUp", "Alt+X", "Alt+1", "Ctrl+A", "Ctrl+G", "Ctrl+J", "Ctrl+L", "Ctrl+C",
    "Ctrl+Break", "Shift", "Ctrl", "Alt", "CapsLock", "0", "6", "7", "8", "d", "z", ",", "\"", "#", "~"};

std::string randomScript(unsigned seed) {
    std::mt19937 random(seed);
    auto below = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::string script = "key Enter\n";  // the shipped question bank
    const std::size_t lines = 20 + below(300);
    for (std::size_t line = 0; line < lines; ++line) {
        const std::size_t kind = below(100);
        if (kind < 70) {
            script += "key " + kFrequentKeys[below(kFrequentKeys.size())] + "\n";
        } else if (kind < 88) {
            script += "key " + kOtherKeys[below(kOtherKeys.size())] + "\n";
        } else if (kind < 94) {
            std::string text;
            for (std::size_t length = 1 + below(14); length > 0; --length)
                text += static_cast<char>(' ' + below(95));
            script += "type " + text + "\n";
        } else {
            script += "wait " + std::to_string(below(3000) / 1000.0) + "\n";
        }
    }
    // Esc at a prompt opens the exit menu, and a second one leaves it.
    return script + "key Esc\nkey Esc\n";
}

struct MonkeyOutcome {
    int status = -1;
    bool fatalOtherThanBreak = false;
    bool breakSeen = false;
    std::size_t answers = 0;
};

TEST(Monkey, RandomKeyScriptsEndNormallyOrByRunningOut) {
    std::vector<MonkeyOutcome> outcomes(kRuns);
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kParallelRuns; ++worker) {
        workers.emplace_back([&] {
            for (int run = next++; run < kRuns; run = next++) {
                const ScenarioRun folder;
                const RunResult result = folder.run(randomScript(static_cast<unsigned>(run + 1)), 30);
                MonkeyOutcome& outcome = outcomes[static_cast<std::size_t>(run)];
                outcome.status = result.status;
                outcome.answers = result.eventsOf({"answer"}).size();
                for (const std::string& event : result.eventsOf({"fatal"})) {
                    if (event == "fatal *Break*")
                        outcome.breakSeen = true;
                    else
                        outcome.fatalOtherThanBreak = true;
                }
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    int ended = 0;
    std::size_t answers = 0;
    for (int run = 0; run < kRuns; ++run) {
        const MonkeyOutcome& outcome = outcomes[static_cast<std::size_t>(run)];
        SCOPED_TRACE("seed " + std::to_string(run + 1));
        EXPECT_FALSE(outcome.fatalOtherThanBreak);
        if (outcome.status == 1)
            EXPECT_TRUE(outcome.breakSeen);
        else
            EXPECT_TRUE(outcome.status == 0 || outcome.status == 3) << "status " << outcome.status;
        if (outcome.status == 0) ++ended;
        answers += outcome.answers;
    }
    std::printf("%d of %d games reached the end, %zu answers in all\n", ended, kRuns, answers);
    // The games get well into play, and many reach the end.
    EXPECT_GT(answers, static_cast<std::size_t>(kRuns));
    EXPECT_GT(ended, kRuns / 10);
}

}  // namespace
}  // namespace bc::test
