/*
 * Asks the question that follows a move and applies its result to the shared GameState.
 * askQuestion prepares the text screen and hands over to poseQuestion, which draws a question,
 * prints it, waits for a key and judges the chosen text. The result then goes to one of two
 * outcome functions, which redraw the board and settle the pending category. askFinalQuestion
 * reuses poseQuestion and wrongAnswerOutcome, so a change to either affects both kinds of
 * question.
 */
#include "game/question_screen.h"

#include <string>
#include <string_view>

#include "game/data_files.h"
#include "game/final_question.h"
#include "game/game_sounds.h"
#include "game/key_poll.h"
#include "pc/cga_colors.h"

namespace bc {
namespace {

constexpr int kNameRow = 12;
constexpr int kNameColumn = 3;
constexpr int kQuestionRow = 13;

// The answer line a key chooses: 0, 1 or 2 for A, B or C in either case.
std::optional<int> answerLineOfKey(std::string_view key) {
    if (key == "A" || key == "a") return 0;
    if (key == "B" || key == "b") return 1;
    if (key == "C" || key == "c") return 2;
    return std::nullopt;
}

const std::string& answerText(const GameState& state, DrawnQuestion question, int line) {
    return state.questionBank.field(question.number, kRotationFields[question.rotation - 1][line]);
}

}  // namespace

void askQuestion(Machine& machine, GameState& state) {
    Screen& screen = machine.screen;
    Player& mover = state.mover();
    // The pause comes before the switch to text, so the board just drawn by playTurn, with the
    // mover on its new box, stays in view.
    machine.clock.pause(1);
    // With the trap on, an F1 during the answer poll would throw ReturnFromHelp and drop the turn
    // after markLanding has already set its flags.
    machine.keyboard.helpKeyOff();
    screen.enterTextScreen();
    screen.setTextWidth(kQuestionScreenColumns);
    machine.loadScreenImageFile(data_files::kQuestionScreen);
    screen.setTextColors(kLightBlue, kLightGrey);
    screen.locateCursor(kNameRow, kNameColumn);
    screen.printText(mover.name, false);
    screen.printText(",", true);
    screen.setTextColors(kLightRed, kLightGrey);
    for (int category = 1; category <= kCategoryCount; ++category) {
        if (mover.categoryWon[category] != 1) continue;
        // The columns do not follow category order: from column 50 to 53 the hearts belong to
        // categories 4, 1, 3 and 2.
        screen.locateCursor(kHeartRow, kHeartColumns[category - 1]);
        screen.printText(std::string_view(&kHeartCharacter, 1), true);
    }
    if (!poseQuestion(machine, state, kQuestionRow)) {
        wrongAnswerOutcome(machine, state);
        return;
    }
    if (rightAnswerOutcome(machine, state) == AnswerEnd::FinalQuestion) askFinalQuestion(machine, state);
}

DrawnQuestion drawQuestion(Machine& machine, const GameState& state) {
    DrawnQuestion question;
    // The number takes the earlier random value and the rotation the later one. Swapping the two
    // draws would change the questions that a given seed produces.
    question.number = static_cast<int>(machine.random.randomWhole(state.questionCount));
    question.rotation = static_cast<int>(machine.random.randomWhole(3));
    machine.host.trace("question", std::to_string(question.number) + " " + std::to_string(question.rotation));
    return question;
}

namespace {

void drawAnswerLines(Machine& machine, const GameState& state, DrawnQuestion question) {
    Screen& screen = machine.screen;
    for (int line = 0; line < 3; ++line) {
        screen.locateCursor(kAnswerRows[line], kAnswerColumn);
        screen.setTextColors(kBlack, kLightGrey);
        screen.printText(answerText(state, question, line), true);
    }
}

// Waits for A, B or C in either case (beeping at anything else) and returns
// the text of the chosen answer line.
std::string waitForAnswer(Machine& machine, const GameState& state, DrawnQuestion question) {
    for (;;) {
        const std::optional<int> line = answerLineOfKey(pollUntilKey(machine.keyboard));
        if (line) return answerText(state, question, *line);
        machine.speaker.beep();
    }
}

// Judges the chosen text against field 2, byte for byte.
bool judgeAnswer(Machine& machine, const GameState& state, DrawnQuestion question, const std::string& chosenAnswer) {
    // Text is compared, not the line number, so a wrong-answer field that holds the same bytes as
    // field 2 also counts as right.
    const bool right = chosenAnswer == state.questionBank.field(question.number, 2);
    machine.host.trace("answer", right ? "right" : "wrong");
    return right;
}

}  // namespace

bool poseQuestion(Machine& machine, const GameState& state, int questionRow) {
    // Drawn once and passed to each later step, so the lines on screen and the judged answer
    // belong to the same question and rotation.
    const DrawnQuestion question = drawQuestion(machine, state);
    machine.screen.setTextColors(kBlack, kLightGrey);
    machine.screen.locateCursor(questionRow, kQuestionColumn);
    machine.screen.printText(state.questionBank.field(question.number, 1), true);
    drawAnswerLines(machine, state, question);
    const std::string chosenAnswer = waitForAnswer(machine, state, question);
    return judgeAnswer(machine, state, question, chosenAnswer);
}

void redrawBoard(Machine& machine, GameState& state, Position moverAt) {
    Screen& screen = machine.screen;
    screen.enterGraphicsScreen();
    // The full-screen copy has to come first, since it would cover the figures. The mover is drawn
    // last and hides the other player where they overlap.
    screen.putImage(0, 0, state.boardImage, PutAction::Copy);
    screen.putImage(state.otherPlayerPos.x, state.otherPlayerPos.y, state.otherPlayer().figureImage, PutAction::Copy);
    screen.putImage(moverAt.x, moverAt.y, state.mover().figureImage, PutAction::Copy);
}

AnswerEnd rightAnswerOutcome(Machine& machine, GameState& state) {
    machine.speaker.playMusic(kFanfare);
    redrawBoard(machine, state, state.moverPos);
    Player& mover = state.mover();
    for (int category = 1; category <= kCategoryCount; ++category)
        if (state.pendingCategory[category] == 1) mover.categoryWon[category] = 1;
    // The pending flag of the fourth category stays set into the final
    // question; a miss there clears it and frees its box again.
    if (mover.categoryWon.countSet() == kCategoryCount) return AnswerEnd::FinalQuestion;
    // boxUsed stays set here, so landing on this box again does not make the category pending for
    // this player a second time.
    state.pendingCategory.clearAll();
    return AnswerEnd::NextTurn;
}

void wrongAnswerOutcome(Machine& machine, GameState& state) {
    // The board as the turn passes: the player to move next where it stands,
    // then the former mover on its box, over it.
    Player& formerMover = state.mover();
    // Taken from the box and not from moverPos: a turn that goes straight from the roll to the
    // final question sets no moverPos, which may still hold the other player's place.
    const Position formerAt = positionOfBox(static_cast<int>(formerMover.box));
    redrawBoard(machine, state, formerAt);
    // The switch must follow redrawBoard, which finds both figures through currentPlayer. After
    // it, the former mover is the other player, so otherPlayerPos takes its place.
    state.currentPlayer = state.currentPlayer == 1 ? 2 : 1;
    state.otherPlayerPos = formerAt;
    const std::optional<int> boxCategory = categoryOfBox(static_cast<int>(formerMover.box));
    for (int category = 1; category <= kCategoryCount; ++category) {
        if (state.pendingCategory[category] != 1) continue;
        state.pendingCategory[category] = 0;
        // A miss on box 12 with category 2 pending clears both flags, so a later landing there can
        // make it pending again. If the box was used before, nothing is pending and boxUsed stays
        // 1.
        if (boxCategory) formerMover.boxUsed[*boxCategory] = 0;
    }
}

}  // namespace bc
