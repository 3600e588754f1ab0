/*
 * Brings a run from the first prompt to the turn loop, filling the GameState that the rest of the
 * game works on. The question file is chosen while the text prompt is still up; the bank, images
 * and players follow on the graphics screen. The order matters, because boardImage serves first
 * for the set-up picture and then for the board. Control leaves only by an exception.
 */
#include "game/start_up.h"

#include <array>
#include <string>
#include <string_view>

#include "game/data_files.h"
#include "game/menus.h"
#include "game/turn_loop.h"
#include "pc/cga_colors.h"
#include "questions/question_bank.h"
#include "questions/question_file.h"

namespace bc {
namespace {

static_assert(std::string_view(kDefaultQuestionFile).ends_with(data_files::kBibleBank),
              "the first prompt offers the shipped bank");

// The trailing blanks overwrite what an earlier prompt or a typed name left on the row.
constexpr std::array<std::string_view, 2> kNamePrompts{
    "Type your first name player 1           ",
    "Type your first name player 2           ",
};
constexpr std::string_view kFigurePrompt = "Type (1-9) for the character you want   ";
constexpr std::size_t kMaxNameLength = 10;

constexpr int kSetupPromptRow = 1;
constexpr int kNameEntryColumn = 32;

void drawFigure(Screen& screen, const Player& player) {
    const Position at = positionOfBox(static_cast<int>(player.box));
    screen.putImage(at.x, at.y, player.figureImage, PutAction::Copy);
}

}  // namespace

void setUpPlayer(Machine& machine, Player& player, int number, int backgroundColor) {
    Screen& screen = machine.screen;
    screen.setBackgroundColor(backgroundColor);
    screen.locateCursor(kSetupPromptRow, 1);
    screen.printText(kNamePrompts[number - 1], true);
    screen.locateCursor(kSetupPromptRow, kNameEntryColumn);
    player.name = machine.lineEntry.inputText("");
    // A longer entry is accepted and cut to its first 10 characters, which leaves at least 30 of
    // the 40 status columns for the prompt that writeStatusPrompt adds. An empty name stays empty.
    if (player.name.size() > kMaxNameLength) player.name.resize(kMaxNameLength);
    for (;;) {
        screen.locateCursor(kSetupPromptRow, 1);
        screen.printText(kFigurePrompt, true);
        const std::string key = machine.keyboard.waitKey();
        // The size test keeps out extended keys, whose text is two characters long. Key "4" loads
        // kFigures[3].
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
            machine.loadScreenImageFile(data_files::kFigures[key[0] - '1'], player.figureImage);
            return;
        }
        machine.speaker.beep();
    }
}

void runStartUp(Machine& machine, GameState& game) {
    Screen& screen = machine.screen;

    // A press of F1 before the board is drawn stays pending: start-up makes
    // no trap check, so the help menu opens at the first roll prompt.
    machine.keyboard.setHelpKeyHandler([&machine, &game] { helpHandler(machine, game); });
    machine.keyboard.helpKeyOn();
    const QuestionFileChoice choice = chooseQuestionFile(machine.lineEntry);
    game.questionCount = choice.count;
    screen.enterGraphicsScreen();
    // Boxes 1 and 6 are category boxes, but starting on them makes nothing pending, as markLanding
    // runs only after a move.
    game.player(1).box = 1;
    game.player(2).box = 6;
    // Player 1 moves first, so player 2 is the other player here. Later wrongAnswerOutcome keeps
    // this position in step with each change of turn.
    game.otherPlayerPos = positionOfBox(static_cast<int>(game.player(2).box));
    loadQuestionBank(machine.files, choice.path, game.questionCount, game.questionBank);
    machine.random.reseed(machine.clock.timeOfDay());
    // boardImage holds the set-up picture only for now. The turn loop copies this block to the
    // screen as the board, so the board picture must replace it before runTurnLoop.
    machine.loadScreenImageFile(data_files::kSetupPicture, game.boardImage);
    for (std::size_t face = 0; face < data_files::kDieFaces.size(); ++face)
        machine.loadScreenImageFile(data_files::kDieFaces[face], game.dieFaceImages[face]);
    machine.loadScreenImageFile(data_files::kForwardMarker, game.forwardMarker);
    machine.loadScreenImageFile(data_files::kBackwardMarker, game.backwardMarker);
    game.currentPlayer = 1;
    screen.putImage(0, 0, game.boardImage, PutAction::Copy);
    setUpPlayer(machine, game.player(1), 1, kDarkGrey);
    setUpPlayer(machine, game.player(2), 2, kBlue);
    // The screen still shows the setup picture until the board is drawn.
    machine.loadScreenImageFile(data_files::kBoardPicture, game.boardImage);
    screen.setBackgroundColor(kBlack);
    screen.putImage(0, 0, game.boardImage, PutAction::Copy);
    drawFigure(screen, game.player(1));
    drawFigure(screen, game.player(2));
    runTurnLoop(machine, game);
}

}  // namespace bc
