/*
 * Puts the deciding question to a mover who holds all four categories. Control arrives from
 * askQuestion when the fourth category has just been won, or from playTurn right after the roll
 * sound on a later turn of such a player. Both waits before the question accept whatever key
 * comes. poseQuestion then draws, prints and judges as for an ordinary move.
 */
#include "game/final_question.h"

#include <string>

#include "game/data_files.h"
#include "game/game_sounds.h"
#include "game/menus.h"
#include "game/question_screen.h"
#include "pc/cga_colors.h"

namespace bc {
namespace {

constexpr int kIntroNameRow = 12;
constexpr int kIntroNameColumn = 61;
constexpr int kFinalHeartsColumn = 50;  // four hearts, columns 50..53
constexpr int kFinalQuestionRow = 14;
constexpr int kWinnerNameRow = 15;
constexpr int kWinnerNameColumn = 40;

[[noreturn]] void showWinner(Machine& machine, GameState& state) {
    Screen& screen = machine.screen;
    machine.speaker.playMusic(kFanfare);
    machine.loadScreenImageFile(data_files::kWinScreen);
    screen.locateCursor(kWinnerNameRow, kWinnerNameColumn);
    screen.setTextColors(kLightCyan, kLightGrey);
    screen.printText(state.mover().name, true);
    machine.keyboard.waitKey();
    exitMenu(machine);
}

}  // namespace

void askFinalQuestion(Machine& machine, GameState& state) {
    Screen& screen = machine.screen;
    screen.enterTextScreen();
    screen.setTextWidth(80);
    machine.loadScreenImageFile(data_files::kFinalIntroScreen);
    screen.setTextColors(kBlue, kLightGrey);
    screen.locateCursor(kIntroNameRow, kIntroNameColumn);
    screen.printText(state.mover().name, true);
    machine.keyboard.waitKey();
    machine.loadScreenImageFile(data_files::kQuestionScreen);
    // All four hearts in one colour, whatever the won flags say.
    screen.setTextColors(kLightMagenta, kLightGrey);
    screen.locateCursor(kHeartRow, kFinalHeartsColumn);
    screen.printText(std::string(kCategoryCount, kHeartCharacter), true);
    // showWinner never returns, because exitMenu throws ProgramEnd, so the next line runs only
    // after a miss. The miss leaves categoryWon untouched, which brings this player straight back
    // here on the next turn.
    if (poseQuestion(machine, state, kFinalQuestionRow)) showWinner(machine, state);
    wrongAnswerOutcome(machine, state);
}

}  // namespace bc
