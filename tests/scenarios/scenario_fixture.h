// The common start of the scenarios: a question file of four records with
// distinct answers, typed at the first prompt, and a planner that follows
// the game's random numbers from the fixed time of day.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_planner.h"
#include "scenario_run.h"

namespace bc::test {

inline constexpr int kFixtureQuestions = 4;

class GameScenario : public ::testing::Test {
protected:
    GameScenario() : plan(kTimeOfDaySeconds, kFixtureQuestions) {}

    void chooseFixtureQuestions() {
        const auto path = run.writeFile("questions.tqz", distinctAnswersFile(kFixtureQuestions));
        plan.chooseQuestionFile(path.string(), kFixtureQuestions);
    }
    // Ann takes figure 3, Ben figure 7.
    void startGame() {
        chooseFixtureQuestions();
        plan.setUpPlayer("Ann", "3");
        plan.setUpPlayer("Ben", "7");
    }
    RunResult play() { return run.run(plan.script()); }

    ScenarioRun run;
    GamePlanner plan;
};

inline std::string figureFile(const std::string& key) { return "p" + key + "cga.img"; }

}  // namespace bc::test
