// The question screen on a fixture bank: what it writes, which key is right
// for each rotation, and how keys are read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/question_screen.h"
#include "game_fixture.h"
#include "tests/support/answer_keys.h"

namespace bc {
namespace {

using test::GameFixture;

constexpr Cycles kSecond = kCyclesPerSecond;

using test::rightKeyOf;
using test::wrongKeyOf;

class QuestionScreen : public ::testing::Test {
protected:
    void SetUp() override {
        game.setUpState();
        state().questionCount = 2;
        // Each text carries its record number, so a test can tell which question was drawn. Field
        // 1 is the question, field 2 the right answer, fields 3 and 4 the wrong ones.
        for (int record = 1; record <= 2; ++record) {
            const std::string n = std::to_string(record);
            state().questionBank.setField(record, 1, "Question " + n + "?");
            state().questionBank.setField(record, 2, "Right " + n);
            state().questionBank.setField(record, 3, "Wrong " + n + "a");
            state().questionBank.setField(record, 4, "Wrong " + n + "b");
        }
    }
    GameState& state() { return *game.state; }
    Screen& screen() { return game.machine->screen; }
    // The question the next two random numbers draw.
    DrawnQuestion nextDraw() {
        // A copy of the generator, so looking ahead does not use up the numbers askQuestion will
        // draw. The two draws must keep the order and ranges of askQuestion: first the question
        // number, then the rotation from 1 to 3. Call this before askQuestion, and again for each
        // new question.
        RandomGenerator probe = game.machine->random;
        DrawnQuestion drawn;
        drawn.number = static_cast<int>(probe.randomWhole(state().questionCount));
        drawn.rotation = static_cast<int>(probe.randomWhole(3));
        return drawn;
    }
    std::string rowText(int row, int column, std::size_t length) {
        std::string text;
        for (std::size_t at = 0; at < length; ++at)
            text += static_cast<char>(screen().cell(row, column + static_cast<int>(at)).character);
        return text;
    }
    // Reads the screen once the pause is over and the answer wait has begun.
    void readQuestionScreen(std::function<void()> reader) {
        // The pause lasts one second, so two seconds land well inside the wait for an answer.
        // Queue this before the answering key, or the question is over when the reader runs. The
        // reader runs during askQuestion, so whatever it captures by reference must still exist
        // then.
        game.host.passTime(2 * kSecond);
        game.host.call(std::move(reader));
    }
    GameFixture game;
};

TEST_F(QuestionScreen, ShowsNameQuestionAndAnswersInTheirRotation) {
    // The state and generator carry over from round to round, so each round predicts its own draw.
    // Right answers keep the turn, which is why player 1 stays current throughout.
    for (int round = 0; round < 6; ++round) {
        const DrawnQuestion drawn = nextDraw();
        const std::string n = std::to_string(drawn.number);
        // Entry 0 is a filler that lets the bank's field numbers 1 to 4 serve as indexes.
        const std::array<std::string, 5> fields{"", "Question " + n + "?", "Right " + n, "Wrong " + n + "a",
                                                "Wrong " + n + "b"};
        std::array<std::string, 3> lines;
        readQuestionScreen([&] {
            for (int line = 0; line < 3; ++line) lines[line] = rowText(kAnswerRows[line], 8, 9);
        });
        game.press(rightKeyOf(drawn.rotation));
        askQuestion(*game.machine, state());
        // Nine cells were read, so the expected text is padded to nine: "Right 1" gains two blanks
        // and "Wrong 1a" one. This also shows that nothing else follows the answer. Rotations
        // count from 1 and the table from 0.
        for (int line = 0; line < 3; ++line)
            EXPECT_EQ(lines[line], (fields[kRotationFields[drawn.rotation - 1][line]] + "   ").substr(0, 9));
        EXPECT_NE(game.trace().find("question " + n + " " + std::to_string(drawn.rotation)), std::string::npos);
        EXPECT_EQ(state().currentPlayer, 1) << "round " << round;
    }
    EXPECT_EQ(game.trace().find("answer wrong"), std::string::npos);
}

TEST_F(QuestionScreen, WritesTheMoverNameWithItsCommaAndOnlyTheWonHearts) {
    state().currentPlayer = 2;
    state().player(2).categoryWon[2] = 1;
    state().player(2).categoryWon[4] = 1;
    // Player 1's win is a decoy: reading the wrong player's flags would put a heart in column 51.
    state().player(1).categoryWon[1] = 1;
    std::string nameLine;
    std::array<TextCell, 4> hearts{};
    readQuestionScreen([&] {
        nameLine = rowText(12, 3, 5);
        for (int column = 50; column <= 53; ++column) hearts[column - 50] = screen().cell(kHeartRow, column);
    });
    game.press(rightKeyOf(nextDraw().rotation));
    askQuestion(*game.machine, state());
    EXPECT_EQ(nameLine, "Ben, ");
    // Columns 50..53 hold categories 4, 1, 3, 2: player 2 has won 2 and 4.
    EXPECT_EQ(hearts[0].character, 3);
    EXPECT_EQ(hearts[0].attribute, 0x7C);
    EXPECT_NE(hearts[1].character, 3);
    EXPECT_NE(hearts[2].character, 3);
    EXPECT_EQ(hearts[3].character, 3);
}

TEST_F(QuestionScreen, TakesLowerCaseLettersAndBeepsAtEveryOtherKey) {
    const DrawnQuestion drawn = nextDraw();
    // None of these six names an answer, not even d, the letter after the three in use. Each must
    // ring the bell once and leave the question open for the key that follows.
    for (const char* key : {"Esc", "1", "Enter", "F1", "d", "Space"}) game.press(key);
    std::string lower = rightKeyOf(drawn.rotation);
    // Shifts the capital to its small letter, for example B to b.
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    game.press(lower);
    askQuestion(*game.machine, state());
    EXPECT_EQ(game.host.bellCount(), 6);
    EXPECT_NE(game.trace().find("answer right"), std::string::npos);
}

TEST_F(QuestionScreen, WrongKeyPassesTheTurn) {
    // askQuestion carries out the outcome itself, so the turn has already passed when it returns.
    game.press(wrongKeyOf(nextDraw().rotation));
    askQuestion(*game.machine, state());
    EXPECT_NE(game.trace().find("answer wrong"), std::string::npos);
    EXPECT_EQ(state().currentPlayer, 2);
}

TEST_F(QuestionScreen, JudgesByTextSoEqualAnswersAreAllRight) {
    // Both records are filled, since either may be drawn. The key pressed below stands for field 3
    // or 4, but its text equals field 2 and so counts as right.
    for (int field = 2; field <= 4; ++field) state().questionBank.setField(1, field, "Same");
    for (int field = 2; field <= 4; ++field) state().questionBank.setField(2, field, "Same");
    game.press(wrongKeyOf(nextDraw().rotation));
    askQuestion(*game.machine, state());
    EXPECT_NE(game.trace().find("answer right"), std::string::npos);
    EXPECT_EQ(state().currentPlayer, 1);
}

TEST_F(QuestionScreen, AKeyPressedDuringThePauseIsTheFirstAnswer) {
    // A fifth of a second falls inside the one-second pause. The key has to be kept until the
    // answer wait starts, and taken there without a beep.
    game.host.passTime(kSecond / 5);
    game.press(rightKeyOf(nextDraw().rotation));
    askQuestion(*game.machine, state());
    EXPECT_NE(game.trace().find("answer right"), std::string::npos);
    EXPECT_EQ(game.host.bellCount(), 0);
}

TEST_F(QuestionScreen, PausesOneSecondOnTheBoardBeforeTheQuestion) {
    screen().enterGraphicsScreen();
    // Both start with the opposite of the expected mode, so a callback that never ran would fail
    // the test.
    ScreenMode halfWay = ScreenMode::Text;
    ScreenMode afterwards = ScreenMode::Graphics;
    game.host.passTime(kSecond / 2);
    game.host.call([&] { halfWay = screen().mode(); });
    // Adds to the half second already passed: the second look comes at 1.5 seconds, after the
    // pause.
    game.host.passTime(kSecond);
    game.host.call([&] { afterwards = screen().mode(); });
    game.press(rightKeyOf(nextDraw().rotation));
    askQuestion(*game.machine, state());
    EXPECT_EQ(halfWay, ScreenMode::Graphics);
    EXPECT_EQ(afterwards, ScreenMode::Text);
}

}  // namespace
}  // namespace bc
