// The names of the game's fixed data files, in this one list: the pictures,
// text screens and question banks that the game opens and ships.  Start-up,
// the menus, the tests' small data folders and the install test all take
// their names from here.  Names are matched without regard to letter case.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace bc::data_files {

// Full-screen pictures.
inline constexpr std::string_view kSetupPicture = "cgachar.pic";  // behind the players' set-up
inline constexpr std::string_view kBoardPicture = "trivcga.Pic";

// Image blocks.
// The figures behind the keys "1" to "9".
inline constexpr std::array<std::string_view, 9> kFigures{
    "p1cga.img", "p2cga.img", "p3cga.img", "p4cga.img", "p5cga.img",
    "p6cga.img", "p7cga.img", "p8cga.img", "p9cga.img",
};
// The die's faces, 1 to 6.
inline constexpr std::array<std::string_view, 6> kDieFaces{
    "dice1.img", "dice2.img", "dice3.img", "dice4.img", "dice5.img", "dice6.img",
};
// The markers of the box forward (key 1) and the box back (key 2).
inline constexpr std::string_view kForwardMarker = "1.img";
inline constexpr std::string_view kBackwardMarker = "2.img";

// Text screens.
inline constexpr std::string_view kQuestionScreen = "quiz1.mmf";
inline constexpr std::string_view kFinalIntroScreen = "bible.mmf";
inline constexpr std::string_view kWinScreen = "win.mmf";
inline constexpr std::string_view kMenuScreen = "first.mmf";
// The menu's pages: how to play (two screens), the board, the questions, about.
inline constexpr std::array<std::string_view, 2> kHowToPlayScreens{"end2.mmf", "bullet1.mmf"};
inline constexpr std::string_view kBoardHelpScreen = "end3.mmf";
inline constexpr std::string_view kQuestionsHelpScreen = "vgabible.mmf";
inline constexpr std::string_view kAboutScreen = "end1.mmf";

// The question banks: the one the first prompt offers, and the three a
// player may type instead.
inline constexpr std::string_view kBibleBank = "Bible.tqz";
inline constexpr std::string_view kOldTestamentBank = "OLDTEST.TQZ";
inline constexpr std::string_view kNewTestamentBank = "NEWTEST.TQZ";
inline constexpr std::string_view kExpertBank = "EXPERT.TQZ";

// Every file above, once each.
inline constexpr auto kAll = [] {
    std::array<std::string_view, 2 + kFigures.size() + kDieFaces.size() + 2 + 4 + kHowToPlayScreens.size() + 3 + 4>
        all{};
    std::size_t next = 0;
    const auto add = [&](std::string_view name) { all[next++] = name; };
    add(kSetupPicture);
    add(kBoardPicture);
    for (const std::string_view name : kFigures) add(name);
    for (const std::string_view name : kDieFaces) add(name);
    add(kForwardMarker);
    add(kBackwardMarker);
    add(kQuestionScreen);
    add(kFinalIntroScreen);
    add(kWinScreen);
    add(kMenuScreen);
    for (const std::string_view name : kHowToPlayScreens) add(name);
    add(kBoardHelpScreen);
    add(kQuestionsHelpScreen);
    add(kAboutScreen);
    add(kBibleBank);
    add(kOldTestamentBank);
    add(kNewTestamentBank);
    add(kExpertBank);
    return all;
}();
static_assert(
    [] {
        for (std::size_t i = 0; i < kAll.size(); ++i) {
            if (kAll[i].empty()) return false;
            for (std::size_t j = i + 1; j < kAll.size(); ++j)
                if (kAll[i] == kAll[j]) return false;
        }
        return true;
    }(),
    "kAll holds every name above once");

}  // namespace bc::data_files
