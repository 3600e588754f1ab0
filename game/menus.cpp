#include "game/menus.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/data_files.h"

namespace bc {
namespace {

struct MenuPage {
    std::string_view key;
    std::vector<std::string_view> screens;  // shown in turn, each until a key
};

// Key 1 shows two pages, keys 2, 3 and 4 one each.
const std::array<MenuPage, 4> kMenuPages{{
    {"1", {data_files::kHowToPlayScreens.begin(), data_files::kHowToPlayScreens.end()}},
    {"2", {data_files::kBoardHelpScreen}},
    {"3", {data_files::kQuestionsHelpScreen}},
    {"4", {data_files::kAboutScreen}},
}};

}  // namespace

void runMenuPages(Machine& machine) {
    for (;;) {
        machine.loadScreenImageFile(data_files::kMenuScreen);
        const std::string key = machine.keyboard.waitKey();
        const auto page = std::find_if(kMenuPages.begin(), kMenuPages.end(),
                                       [&key](const MenuPage& candidate) { return candidate.key == key; });
        if (page == kMenuPages.end()) return;
        for (const std::string_view screen : page->screens) {
            machine.loadScreenImageFile(screen);
            machine.keyboard.waitKey();
        }
    }
}

void helpHandler(Machine& machine, GameState& state) {
    Screen& screen = machine.screen;
    screen.getImage(0, 0, kGraphicsWidth - 1, kGraphicsHeight - 1, state.boardImage);
    screen.enterTextScreen();
    screen.setTextWidth(80);
    runMenuPages(machine);
    screen.enterGraphicsScreen();
    screen.putImage(0, 0, state.boardImage, PutAction::Copy);
    machine.loadScreenImageFile(data_files::kBoardPicture, state.boardImage);
    machine.keyboard.releaseHelpTrap();
    throw ReturnFromHelp{};
}

void exitMenu(Machine& machine) {
    // From here on F1 is an ordinary key: the exit menu can never jump back
    // into the turn loop through the help menu.
    machine.keyboard.helpKeyOff();
    machine.screen.enterTextScreen();
    machine.screen.setTextWidth(80);
    runMenuPages(machine);
    machine.screen.clearTextArea();
    throw ProgramEnd{ExitStatus::Normal};
}

}  // namespace bc
