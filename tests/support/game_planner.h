// Plans a headless key script for a whole game: it draws the same random
// numbers as the game, in the same order (the roll; then the question and
// its rotation), so that a script can choose boxes and right or wrong
// answers in advance.  It follows both players' boxes, their categories and
// the turn by the game's rules, so that a plan can steer a whole game.
#pragma once

#include <array>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/board_circuit.h"
#include "platform/timing/random_generator.h"
#include "tests/support/answer_keys.h"

namespace bc::test {

struct PlannedQuestion {
    int number = 1;
    int rotation = 1;
    // The key that picks field 2, and one that picks another field.
    std::string rightKey() const { return rightKeyOf(rotation); }
    std::string wrongKey() const { return wrongKeyOf(rotation); }
};

class GamePlanner {
public:
    // The seed the game takes at start-up from the time of day (seconds),
    // when no virtual time has passed before it.
    GamePlanner(double timeOfDay, float questionCount) : questionCount_(questionCount) {
        random_.reseed(static_cast<double>(static_cast<float>(timeOfDay)));
    }

    void line(const std::string& text) { lines_.push_back(text); }
    void key(const std::string& name) { line("key " + name); }
    void type(const std::string& text) { line("type " + text); }
    // Script lines run whenever the game waits, sound drains included, so
    // the plan gives the game time wherever it is busy: a snapshot first
    // lets two seconds pass, enough for the pause before a question.
    void snap(const std::string& name) {
        line("wait 2");
        snapNow(name);
    }
    // A snapshot at the next wait, such as the pause right after a move.
    void snapNow(const std::string& name) { line("snap " + name); }
    std::string script() const {
        std::string text;
        for (const std::string& each : lines_) text += each + "\n";
        return text;
    }

    // The question-file prompts for a typed file and its count.
    void chooseQuestionFile(const std::string& path, int count) {
        type(path);
        key("Enter");
        type(std::to_string(count));
        key("Enter");
    }
    void setUpPlayer(const std::string& name, const std::string& figureKey) {
        if (!name.empty()) type(name);
        key("Enter");
        key(figureKey);
    }

    // The roll key, and time for the roll sound; returns the roll the die will show.
    int roll(const std::string& rollKey = "Space") {
        key(rollKey);
        line("wait 1");
        roll_ = static_cast<int>(random_.randomWhole(6));
        events_.push_back("roll " + std::to_string(roll_));
        return roll_;
    }
    int forwardCandidate() const { return forwardBox(box(current_), roll_); }
    int backwardCandidate() const { return backwardBox(box(current_), roll_); }
    void chooseForward() { choose("1", forwardCandidate()); }
    void chooseBackward() { choose("2", backwardCandidate()); }
    // Takes the candidate nearer to the target box around the circuit.
    void chooseToward(int target) {
        if (distance(forwardCandidate(), target) <= distance(backwardCandidate(), target))
            chooseForward();
        else
            chooseBackward();
    }
    // The roll key at a final question: the roll sound, no roll.
    void startFinalQuestion(const std::string& rollKey = "Space") {
        key(rollKey);
        line("wait 1");
    }
    // The question the game draws next.
    PlannedQuestion drawQuestion() {
        PlannedQuestion question;
        question.number = static_cast<int>(random_.randomWhole(questionCount_));
        question.rotation = static_cast<int>(random_.randomWhole(3));
        events_.push_back("question " + std::to_string(question.number) + " " + std::to_string(question.rotation));
        return question;
    }
    // Draws the question and answers it: a right answer wins the pending
    // category (and is given time for the fanfare), a wrong one drops it,
    // frees its box and passes the turn.
    PlannedQuestion answer(bool right) {
        const PlannedQuestion question = drawQuestion();
        key(right ? question.rightKey() : question.wrongKey());
        if (right) line("wait 2");
        events_.push_back(right ? "answer right" : "answer wrong");
        Player& mover = players_[current_ - 1];
        if (right) {
            if (pending_) mover.won[*pending_ - 1] = true;
        } else {
            if (pending_) mover.boxUsed[*pending_ - 1] = false;
            current_ = 3 - current_;
        }
        pending_.reset();
        return question;
    }

    int current() const { return current_; }
    int box(int player) const { return boxes_[player - 1]; }
    bool hasWon(int player, int category) const { return players_[player - 1].won[category - 1]; }
    int wonCount(int player) const {
        int count = 0;
        for (const bool won : players_[player - 1].won) count += won ? 1 : 0;
        return count;
    }
    // The roll, question and answer events the trace will show, in order.
    const std::vector<std::string>& expectedEvents() const { return events_; }
    // The category the last move made pending, if any.
    std::optional<int> pending() const { return pending_; }
    static int distance(int from, int to) {
        const int ahead = (to - from + kBoxCount) % kBoxCount;
        return std::min(ahead, kBoxCount - ahead);
    }

private:
    struct Player {
        std::array<bool, 4> won{};
        std::array<bool, 4> boxUsed{};
    };

    void choose(const std::string& choiceKey, int box) {
        key(choiceKey);
        boxes_[current_ - 1] = box;
        Player& mover = players_[current_ - 1];
        const std::optional<int> category = categoryOfBox(box);
        if (category && !mover.boxUsed[*category - 1]) {
            mover.boxUsed[*category - 1] = true;
            pending_ = category;
        }
    }

    RandomGenerator random_;
    float questionCount_;
    std::vector<std::string> lines_;
    std::vector<std::string> events_;
    std::array<int, 2> boxes_{1, 6};
    std::array<Player, 2> players_{};
    std::optional<int> pending_;
    int current_ = 1;
    int roll_ = 0;
};

}  // namespace bc::test
