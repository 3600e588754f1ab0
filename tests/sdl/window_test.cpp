// The real window: keys typed with xdotool reach the game, and the window
// shows what a headless snapshot of the same keys shows.
#include "tests/sdl/window_under_xvfb.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "packaging/icons/cga_picture.h"
#include "packaging/icons/icon_drawing.h"
#include "tests/support/file_contents.h"

namespace bc::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST_F(WindowUnderXvfb, ShowsWhatTheHeadlessSnapshotShows) {
    const std::vector<unsigned char> prompt = headlessPicture("", "prompt");
    const std::vector<unsigned char> typed = headlessPicture("type Ruth 3:16, Psalm 23\n", "typed");
    ASSERT_FALSE(prompt.empty());
    ASSERT_FALSE(typed.empty());
    // The typed text is more than the tolerance: the comparison can tell the two apart.
    ASSERT_GT(differingPixels(prompt, typed), 4 * kCursorPixels);

    startGame();
    EXPECT_LE(waitForPicture(prompt), kCursorPixels);
    ASSERT_EQ(std::system("xdotool type --delay 20 'Ruth 3:16, Psalm 23'"), 0);
    EXPECT_LE(waitForPicture(typed), kCursorPixels);
    EXPECT_NE(trace().find("key Shift\n"), std::string::npos);
    EXPECT_NE(trace().find("key R\n"), std::string::npos);
    EXPECT_NE(trace().find("key Space\n"), std::string::npos);
    EXPECT_NE(trace().find("key :\n"), std::string::npos);

    // PrintScreen saves the picture as shown, 4:3, under the data folder.
    const fs::path screenshots = folder_ / "data-home" / "bible-circuit" / "screenshots";
    ASSERT_EQ(std::system("xdotool key Print"), 0);
    fs::path saved;
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         saved.empty() && std::chrono::steady_clock::now() < deadline;) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(screenshots, error)) {
            if (entry.path().extension() == ".png") saved = entry.path();
        }
    }
    ASSERT_FALSE(saved.empty()) << "no screenshot in " << screenshots;
    EXPECT_LE(differingPixels(sampledPixels(saved, {0, 0, 640, 480}, 640, 200, folder_ / "saved.rgb"), typed),
              kCursorPixels);
    EXPECT_EQ(output("identify -format %wx%h " + shellQuoted(saved)), "640x480");

    const std::optional<int> status = game_->endWith(SIGTERM);
    ASSERT_TRUE(status.has_value()) << "the program did not end on SIGTERM";
    EXPECT_EQ(*status, 143);
    EXPECT_NE(trace().find(" exit 143\n"), std::string::npos);
}

// A window ended by a signal says so in its status, as a shell would.
TEST_F(WindowUnderXvfb, ASignalEndsTheWindowWithItsStatus) {
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        startGame();
        EXPECT_EQ(game_->endWith(signal), std::optional(status)) << "signal " << signal;
        EXPECT_NE(trace().find(" exit " + std::to_string(status) + "\n"), std::string::npos) << trace();
    }
}

// The desktop finds the window's entry by its class, and shows its icon: the
// crowned figure as the desktop icons draw it.
TEST_F(WindowUnderXvfb, BelongsToItsDesktopEntryAndShowsItsIcon) {
    ASSERT_TRUE(onPath("xprop")) << "xprop (Debian package x11-utils) is needed to read the window's properties";
    startGame();
    EXPECT_EQ(output("xprop -id " + window_ + " WM_CLASS"),
              "WM_CLASS(STRING) = \"" BC_APP_ID "\", \"" BC_APP_ID "\"");

    // _NET_WM_ICON: width, height, then one ARGB cardinal a pixel.
    std::istringstream values(output("xprop -id " + window_ + " -notype -f _NET_WM_ICON 32c _NET_WM_ICON"));
    std::string word;
    values >> word >> word;  // "_NET_WM_ICON" "="
    std::vector<std::uint32_t> cardinals;
    for (std::string value; std::getline(values, value, ',');) cardinals.push_back(std::stoul(value));
    const icons::CgaPicture picture = icons::readImageBlockFile(fs::path(BC_DATA_DIR) / BC_ICON_PICTURE);
    const icons::RgbaImage drawn = icons::drawSizedIcon(
        icons::cropToDrawing(picture), icons::cropRegion(picture, icons::parseRegion(BC_ICON_DETAIL)), 64);
    ASSERT_EQ(cardinals.size(), 2u + 64 * 64);
    EXPECT_EQ(cardinals[0], 64u);
    EXPECT_EQ(cardinals[1], 64u);
    int differing = 0;
    for (std::size_t i = 0; i < 64 * 64; ++i) {
        const std::uint8_t* rgba = &drawn.rgba[i * 4];
        const std::uint32_t argb = (std::uint32_t{rgba[3]} << 24) | (rgba[0] << 16) | (rgba[1] << 8) | rgba[2];
        if (cardinals[2 + i] != argb) ++differing;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
}

// A scale larger than the screen (1280x1024 here) is brought down to fit, and said so.
TEST_F(WindowUnderXvfb, AScaleTooLargeForTheScreenIsBroughtDownToFit) {
    startGame("dummy", 8);
    const PixelRect size = windowSize();
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
    EXPECT_EQ(size.width, 3 * kUnitWindowWidth);
    EXPECT_EQ(size.height, 3 * kUnitWindowHeight);
    std::ifstream errors(folder_ / "errors.txt");
    std::string line;
    std::getline(errors, line);
    EXPECT_EQ(line.rfind("bible-circuit: --scale 8 does not fit the screen (", 0), 0u) << line;
    EXPECT_NE(line.find("): the window opens at scale 3"), std::string::npos) << line;
}

// Whatever the sound device, the terminal gets at most the program's own
// one-line notice, not the sound library's complaints.
TEST_F(WindowUnderXvfb, SaysInOneLineWhenThereIsNoSound) {
    startGame("alsa");
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
    std::ifstream in(folder_ / "errors.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_LE(lines.size(), 1u);
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("bible-circuit: no sound", 0), 0u) << line;
}

// The settings file keeps what a run changed (mute with Alt+M, the window's
// size) for the next; a damaged one is told in one line and the window opens
// with the defaults.
TEST_F(WindowUnderXvfb, RemembersWhatARunChangedAndSurvivesADamagedSettingsFile) {
    const fs::path settings = folder_ / "config-home" / "bible-circuit" / "settings.ini";
    startGame();
    ASSERT_EQ(std::system(("xdotool key alt+m windowsize --sync " + window_ + " 900 700").c_str()), 0);
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         trace().find(" mute on\n") == std::string::npos && std::chrono::steady_clock::now() < deadline;) {
        poll(nullptr, 0, 20);
    }
    EXPECT_EQ(trace().find("key Alt+M"), std::string::npos) << "Alt+M reached the game: " << trace();
    EXPECT_EQ(trace().find("key m"), std::string::npos) << "Alt+M reached the game: " << trace();
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
    const std::string remembered = fileContents(settings);
    EXPECT_NE(remembered.find("width=900\nheight=700\n"), std::string::npos) << remembered;
    EXPECT_NE(remembered.find("mute=true\n"), std::string::npos) << remembered;

    startGame("dummy", std::nullopt);
    EXPECT_EQ(windowSize().width, 900);
    EXPECT_EQ(windowSize().height, 700);
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));

    std::ofstream(settings) << "[window\nwidth=900\n";
    startGame("dummy", std::nullopt);
    const PixelRect size = windowSize();
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
    EXPECT_EQ(size.width, 3 * kUnitWindowWidth);  // the largest that fits 1280x1024
    std::ifstream errors(folder_ / "errors.txt");
    const std::string told{std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>()};
    EXPECT_EQ(told, "bible-circuit: " + settings.string() +
                        ": line 1 opens a section it does not close; the defaults are used\n");
}

// Without a window manager (as under Xvfb) the window cannot become
// fullscreen; what can be seen is that the game gets no Enter, the window
// keeps its size through two toggles, and the picture stays laid out for the
// window's real size in between.
TEST_F(WindowUnderXvfb, AltEnterNeverReachesTheGame) {
    const std::vector<unsigned char> prompt = headlessPicture("", "prompt");
    ASSERT_FALSE(prompt.empty());
    startGame();
    const PixelRect windowed = windowSize();
    EXPECT_EQ(windowed.width, 704);
    EXPECT_EQ(windowed.height, 528);
    ASSERT_EQ(std::system("xdotool key alt+Return"), 0);
    EXPECT_LE(waitForPicture(prompt), kCursorPixels) << "after a fullscreen request nobody honoured";
    ASSERT_EQ(std::system("xdotool key alt+KP_Enter"), 0);
    // A key after the toggles: once it is traced, so would the toggles' Enter have been.
    ASSERT_EQ(std::system("xdotool key x"), 0);
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         trace().find("key x\n") == std::string::npos && std::chrono::steady_clock::now() < deadline;) {
        poll(nullptr, 0, 20);
    }
    const std::string keys = trace();
    EXPECT_NE(keys.find("key x\n"), std::string::npos);
    EXPECT_EQ(keys.find("key Enter"), std::string::npos) << keys;
    const PixelRect after = windowSize();
    EXPECT_EQ(after.width, 704);
    EXPECT_EQ(after.height, 528);
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
}

// A window of this test process on the virtual display, with a machine
// whose game the test writes.
struct WindowInThisProcess {
    WindowInThisProcess() : host(mutedWindow()), machine(host, FileLocations{BC_DATA_DIR, std::nullopt, BC_DATA_DIR}) {}
    static WindowOptions mutedWindow() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        WindowOptions options;
        options.mute = true;
        return options;
    }
    ExitStatus run(const std::function<ExitStatus()>& game) {
        return host.run(machine.screen, machine.keyboard, machine.speaker, game);
    }
    // What closing the (last) window gives the host.
    static void close() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }

    SdlHost host;
    Machine machine;
};

// Closing the window while the fatal-error report shows is still an ending
// through the report: status 1.
TEST_F(WindowUnderXvfb, ClosedDuringTheFatalReportItEndsWithStatus1) {
    WindowInThisProcess window;
    const ExitStatus status = window.run([&window] {
        window.host.fatalReportBegins();
        WindowInThisProcess::close();
        return window.machine.reportFatalError(BasicError(ErrorCode::FileNotFound, FailPlace{1, 2}));
    });
    EXPECT_EQ(status, ExitStatus::FatalError);
    EXPECT_FALSE(window.host.gameLeftBehind());
}

// A terminal that hangs up ends the window as SIGTERM does, with a clean end.
TEST_F(WindowUnderXvfb, AHangUpEndsItAsSigtermDoes) {
    startGame();
    EXPECT_EQ(game_->endWith(SIGHUP), std::optional(143));
    EXPECT_NE(trace().find(" exit 143\n"), std::string::npos) << trace();
}

// A game stuck outside its waits (a system call that hangs, a long
// computation) does not hold a closed window: the window ends without it.
TEST_F(WindowUnderXvfb, AClosedWindowEndsWhateverTheGameIsDoing) {
    WindowInThisProcess window;
    // The game never comes to a wait until it is let go.
    const auto letGo = std::make_shared<std::promise<void>>();
    const std::shared_future<void> released = letGo->get_future().share();
    WindowInThisProcess::close();
    const ExitStatus status = window.run([released] {
        released.wait();
        return ExitStatus::FatalError;
    });
    EXPECT_EQ(status, ExitStatus::Normal);
    EXPECT_TRUE(window.host.gameLeftBehind());
    letGo->set_value();
}

}  // namespace
}  // namespace bc::test
