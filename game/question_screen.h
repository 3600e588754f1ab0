// The question screen: after every move a random question on the 80-column
// text screen, its three answers in a random order, the answer key, and the
// two endings (a right answer keeps the turn, a wrong one passes it).
#pragma once

#include <array>
#include <cstddef>

#include "game/game_state.h"
#include "platform/machine.h"

namespace bc {

inline constexpr int kQuestionScreenColumns = 80;
inline constexpr int kQuestionColumn = 3;
// The answer lines: key A on row 16, B on 19, C on 22, each from column 8.
inline constexpr std::array<int, 3> kAnswerRows{16, 19, 22};
inline constexpr int kAnswerColumn = 8;
// The characters of a question and of an answer that fit on their rows.
inline constexpr std::size_t kQuestionRoom = kQuestionScreenColumns - kQuestionColumn + 1;
inline constexpr std::size_t kAnswerRoom = kQuestionScreenColumns - kAnswerColumn + 1;

// For each AnswerRotation 1..3, the record field printed on rows 16, 19, 22.
// The correct answer (field 2) is on line A, C and B respectively.
inline constexpr std::array<std::array<int, 3>, 3> kRotationFields{{{2, 3, 4}, {3, 4, 2}, {4, 2, 3}}};

// The column on row 8 of the heart of each won category 1..4.
inline constexpr std::array<int, 4> kHeartColumns{51, 53, 52, 50};
inline constexpr int kHeartRow = 8;
inline constexpr char kHeartCharacter = 3;

struct DrawnQuestion {
    int number = 1;    // 1..questionCount
    int rotation = 1;  // AnswerRotation 1..3
};

enum class AnswerEnd { NextTurn, FinalQuestion };

// The whole question of a move; returns when the next turn begins at the top.
void askQuestion(Machine& machine, GameState& state);

// The question number and then the rotation, from two random numbers.
DrawnQuestion drawQuestion(Machine& machine, const GameState& state);
// Draws a question, prints it at (questionRow, 3) and its answer lines, waits
// for the answer and judges it: true when it is right.
bool poseQuestion(Machine& machine, const GameState& state, int questionRow);

// The graphics screen with the board, the other player and the mover at moverAt.
void redrawBoard(Machine& machine, GameState& state, Position moverAt);

// The fanfare, the board, the pending category won; FinalQuestion when the
// mover now holds all four categories.
AnswerEnd rightAnswerOutcome(Machine& machine, GameState& state);
// The board, the turn passed, the pending category dropped and its box
// usable again for the former mover.
void wrongAnswerOutcome(Machine& machine, GameState& state);

}  // namespace bc
