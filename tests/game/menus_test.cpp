// The menu screen and its pages, the help handler and the exit menu.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/data_files.h"
#include "game/menus.h"
#include "game_fixture.h"

namespace bc {
namespace {

using test::GameFixture;
namespace files = data_files;

// Copies the names into strings so that the list can be compared with shown.
std::vector<std::string> names(std::initializer_list<std::string_view> files) { return {files.begin(), files.end()}; }

class Menus : public ::testing::Test {
protected:
    Screen& screen() { return game.machine->screen; }
    // The label of the prepared screen shown now (its first row).
    std::string label() {
        std::string text;
        // Stops at the first blank or after 12 columns, the length of a full 8.3 file name; a
        // longer label would be cut and match no name.
        for (int column = 1; column <= 12 && screen().cell(1, column).character != ' '; ++column)
            text += static_cast<char>(screen().cell(1, column).character);
        return text;
    }
    // Presses the keys one by one and notes the screen shown before each.
    void pressNoting(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            // The call is queued in the host's script ahead of its key, so the label is read when
            // the menu code gets that far, not now. The whole script must therefore be queued
            // before the code under test starts.
            game.host.call([this] { shown.push_back(label()); });
            game.press(key);
        }
    }
    GameFixture game;
    std::vector<std::string> shown;
};

TEST_F(Menus, ShowTheirPagesAndComeBackToTheMenuUntilAnotherKey) {
    screen().enterTextScreen();
    screen().setTextWidth(80);
    // Keys mean something only on the menu. The first 4 is pressed on the board help page and
    // merely leaves it; the second, on the menu, opens the about page. The first Esc likewise
    // leaves a page, and only the last one ends the menu.
    pressNoting({"1", "x", "Esc", "2", "4", "3", "F5", "4", "Enter", "Esc"});
    runMenuPages(*game.machine);
    EXPECT_EQ(shown, names({files::kMenuScreen, files::kHowToPlayScreens[0], files::kHowToPlayScreens[1],
                            files::kMenuScreen, files::kBoardHelpScreen, files::kMenuScreen,
                            files::kQuestionsHelpScreen, files::kMenuScreen, files::kAboutScreen,
                            files::kMenuScreen}));
    // No key may be left over, which would mean the menu ended too early.
    EXPECT_TRUE(game.host.scriptDone());
}

TEST_F(Menus, HelpRestoresTheScreenAsItWasAndReloadsTheCleanBoard) {
    game.setUpState();
    GameState& state = *game.state;
    screen().enterGraphicsScreen();
    screen().putImage(0, 0, state.boardImage, PutAction::Copy);
    BlockStore dieFace(kDieFaceWords);
    game.machine->loadScreenImageFile(files::kDieFaces[2], dieFace);
    // The die face goes on the screen but not into boardImage, so the two differ and the checks
    // below can tell them apart.
    screen().putImage(165, 72, dieFace, PutAction::Copy);
    pressNoting({"3", "Space", "Esc"});
    // Help ends by throwing, so a plain return fails the test.
    EXPECT_THROW(helpHandler(*game.machine, state), ReturnFromHelp);
    EXPECT_EQ(shown, names({files::kMenuScreen, files::kQuestionsHelpScreen, files::kMenuScreen}));
    EXPECT_EQ(screen().mode(), ScreenMode::Graphics);
    EXPECT_EQ(screen().pixel(165, 72), 2);   // the die face is still shown
    // Face 3 is 6 rows high and covers rows 72 to 77, so row 78 is the first row of board below
    // it.
    EXPECT_EQ(screen().pixel(165, 78), test::kBoardValue);
    BlockStore cleanBoard(kBoardImageWords);
    game.machine->loadScreenImageFile(files::kBoardPicture, cleanBoard);
    // Fails if a copy of the screen with the die face were left in boardImage. std::equal takes
    // its length from cleanBoard, so boardImage must be at least as long.
    EXPECT_TRUE(std::equal(cleanBoard.bytes().begin(), cleanBoard.bytes().end(), state.boardImage.bytes().begin()));
}

TEST_F(Menus, ExitMenuSwitchesTheHelpKeyOffClearsTheScreenAndEndsNormally) {
    // The handler fails the test if it ever runs, and the key is switched on so that the exit menu
    // has something to switch off.
    game.machine->keyboard.setHelpKeyHandler([] { FAIL() << "help from the exit menu"; });
    game.machine->keyboard.helpKeyOn();
    screen().enterGraphicsScreen();
    game.press("F1");  // an ordinary key now: it leaves the menu
    try {
        exitMenu(*game.machine);
        FAIL() << "the exit menu returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, ExitStatus::Normal);
    }
    EXPECT_EQ(screen().mode(), ScreenMode::Text);
    EXPECT_EQ(screen().width(), 80);
    EXPECT_EQ(screen().cell(1, 1).character, ' ');
    EXPECT_EQ(screen().cursorRow(), 1);
    // Gives a help request still pending its chance to reach the handler; none may be left.
    game.machine->keyboard.checkTraps();
}

}  // namespace
}  // namespace bc
