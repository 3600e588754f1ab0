#include "game/turn_loop.h"

#include <algorithm>
#include <string>

#include "game/final_question.h"
#include "game/game_sounds.h"
#include "game/key_poll.h"
#include "game/menus.h"
#include "game/question_screen.h"

namespace bc {

namespace {

constexpr const char* kEscKey = "\x1b";
constexpr int kStatusRow = 25;
constexpr int kStatusColumns = 40;

}  // namespace

void clearStatusLine(Screen& screen) {
    for (int column = 1; column <= kStatusColumns; ++column) {
        screen.locateCursor(kStatusRow, column);
        screen.printText(" ", false);
    }
}

void writeStatusPrompt(Screen& screen, std::string_view name, std::string_view prompt) {
    screen.locateCursor(kStatusRow, 1);
    screen.printText(name, false);
    const std::size_t room = kStatusColumns - std::min<std::size_t>(name.size(), kStatusColumns);
    screen.printText(prompt.substr(0, std::min(room, prompt.size())), false);
}

namespace {

// Waits for "1" or "2" (beeping at anything else) and moves the mover to
// the chosen box; Esc enters the exit menu.
void chooseBox(Machine& machine, GameState& state) {
    Player& mover = state.mover();
    for (;;) {
        const std::string key = pollUntilKey(machine.keyboard);
        if (key == kEscKey) exitMenu(machine);
        if (key == "1") {
            state.moverPos = state.forwardPos;
            mover.box = state.forwardBox;
            return;
        }
        if (key == "2") {
            state.moverPos = state.backwardPos;
            mover.box = state.backwardBox;
            return;
        }
        machine.speaker.beep();
    }
}

}  // namespace

void markLanding(GameState& state) {
    Player& mover = state.mover();
    const std::optional<int> category = categoryOfBox(static_cast<int>(mover.box));
    if (!category || mover.boxUsed[*category] != 0) return;
    state.pendingCategory[*category] = 1;
    mover.boxUsed[*category] = 1;
}

namespace {

// One turn from its top: returns when the next turn begins at the top.
void playTurn(Machine& machine, GameState& state) {
    Screen& screen = machine.screen;
    Keyboard& keyboard = machine.keyboard;
    Player& mover = state.mover();
    // Each step begins with a trap check, so that an F1 pressed during the
    // roll sound opens the help menu as soon as the sound has been queued.
    const auto step = [&keyboard] { keyboard.checkTraps(); };

    step();
    clearStatusLine(screen);
    step();
    writeStatusPrompt(screen, mover.name, kRollPrompt);
    const std::string key = pollUntilKey(keyboard);
    step();
    if (key == kEscKey) exitMenu(machine);
    step();
    playRollSound(machine.speaker);
    step();
    if (mover.categoryWon.countSet() == kCategoryCount) {
        askFinalQuestion(machine, state);
        return;
    }
    step();
    state.rollValue = machine.random.randomWhole(6);
    step();
    state.forwardBox = static_cast<float>(forwardBox(static_cast<int>(mover.box), static_cast<int>(state.rollValue)));
    state.backwardBox = static_cast<float>(backwardBox(static_cast<int>(mover.box), static_cast<int>(state.rollValue)));
    step();
    screen.putImage(kDieFaceX, kDieFaceY, state.dieFace(state.rollValue), PutAction::Copy);
    machine.host.trace("roll", std::to_string(static_cast<int>(state.rollValue)));
    step();
    state.forwardPos = positionOfBox(static_cast<int>(state.forwardBox));
    state.backwardPos = positionOfBox(static_cast<int>(state.backwardBox));
    step();
    screen.putImage(state.forwardPos.x, state.forwardPos.y, state.forwardMarker, PutAction::Copy);
    screen.putImage(state.backwardPos.x, state.backwardPos.y, state.backwardMarker, PutAction::Copy);
    step();
    clearStatusLine(screen);
    step();
    writeStatusPrompt(screen, mover.name, kBoxPrompts[state.currentPlayer == 1 ? 0 : 1]);
    step();
    keyboard.helpKeyOff();
    chooseBox(machine, state);
    screen.putImage(0, 0, state.boardImage, PutAction::Copy);
    screen.putImage(state.otherPlayerPos.x, state.otherPlayerPos.y, state.otherPlayer().figureImage, PutAction::Copy);
    screen.putImage(state.moverPos.x, state.moverPos.y, mover.figureImage, PutAction::Copy);
    markLanding(state);
    askQuestion(machine, state);
}

}  // namespace

void runTurnLoop(Machine& machine, GameState& state) {
    for (;;) {
        try {
            playTurn(machine, state);
        } catch (const ReturnFromHelp&) {
            // The help menu was left: the interrupted turn is dropped and
            // the same player starts again at the roll prompt.
        }
    }
}

}  // namespace bc
