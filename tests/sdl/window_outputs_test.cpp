// What the window writes, under hostile names, limits and other windows: it
// never hangs on an output, a recording that cannot go on stops with one
// warning while the game plays on, windows played at once keep each other's
// recordings, screenshots and settings are written whole or not at all, and
// what it tells on standard error shows in its title too.
#include "tests/sdl/window_under_xvfb.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"

namespace bc::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class WindowOutputs : public WindowUnderXvfb {
protected:
    // The program in the window at scale 2 and 10:00, after `launcher` (such
    // as prlimit), with the test's folders, its standard error in `errors`.
    std::unique_ptr<Child> launch(const std::vector<std::string>& options, const fs::path& errors,
                                  const std::vector<std::string>& environment = {},
                                  const std::vector<std::string>& launcher = {}) {
        std::vector<std::string> arguments(launcher);
        arguments.insert(arguments.end(), {program_.string(), "--data-dir", BC_DATA_DIR, "--scale", "2",
                                           "--time-of-day", "10:00:00.00"});
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<std::string> variables(environment);
        const std::vector<std::string> usual = gameEnvironment();
        variables.insert(variables.end(), usual.begin(), usual.end());
        return std::make_unique<Child>(arguments, variables, errors);
    }

    static void keys(const std::string& window, const std::string& keys) {
        ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window + " key --delay 30 " + keys).c_str()), 0);
    }
    static void type(const std::string& window, const std::string& text) {
        ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window + " type --delay 30 '" + text + "'").c_str()), 0);
    }
    static std::string titleOf(const std::string& window) { return output("xdotool getwindowname " + window); }

    // Reads `what` until it holds `text`, for a while at most; what it held last.
    static std::string waitFor(const std::function<std::string()>& what, const std::string& text) {
        std::string read;
        for (const auto deadline = std::chrono::steady_clock::now() + 15s; std::chrono::steady_clock::now() < deadline;) {
            read = what();
            if (read.find(text) != std::string::npos) break;
            poll(nullptr, 0, 20);
        }
        return read;
    }
    static std::string waitForText(const fs::path& file, const std::string& text) {
        return waitFor([&file] { return fileContents(file); }, text);
    }
    static std::string waitForTitle(const std::string& window, const std::string& text) {
        return waitFor([&window] { return titleOf(window); }, text);
    }

    // Longer than any line of the trace.
    static constexpr int kLongestLine = 64;

    fs::path stateFolder() const { return folder_ / "state-home" / "bible-circuit"; }
    fs::path errors() const { return folder_ / "errors.txt"; }
};

// A named pipe that no program reads is a lost output at once: the window
// does not hang in opening it.
TEST_F(WindowOutputs, APipeNobodyReadsEndsTheRunAtOnce) {
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const char* option : {"--trace", "--record"}) {
        const auto game = launch({option, pipe.string()}, errors());
        EXPECT_EQ(game->endWith(0), std::optional(2)) << option;
        const std::string what = std::string(option) == "--trace" ? "trace file" : "recording";
        EXPECT_EQ(fileContents(errors()),
                  "bible-circuit: cannot write the " + what + " " + pipe.string() + ": no program reads from it\n");
    }
}

// A trace into a pipe whose reader takes nothing fills it, and the game
// waits to write; a signal still ends the window with its status.
TEST_F(WindowOutputs, ASignalEndsTheWindowWhileItsTraceWaitsForItsReader) {
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int capacity = ::fcntl(reader, F_SETPIPE_SZ, 4096);
    ASSERT_GT(capacity, 0);
    // Two thousand presses at once, each a line of the trace.
    const fs::path keys = folder_ / "keys.keys";
    std::ofstream(keys) << "type " << std::string(2000, 'a') << "\n";
    const auto game = launch({"--replay", keys.string(), "--trace", pipe.string()}, errors());
    // Full: no line more fits.
    int held = 0;
    for (const auto deadline = std::chrono::steady_clock::now() + 15s;
         held < capacity - kLongestLine && std::chrono::steady_clock::now() < deadline; poll(nullptr, 0, 20)) {
        ASSERT_EQ(::ioctl(reader, FIONREAD, &held), 0);
    }
    ASSERT_GE(held, capacity - kLongestLine) << "the trace did not fill the pipe";
    EXPECT_EQ(game->endWith(SIGTERM), std::optional(143));
    ::close(reader);
    EXPECT_EQ(fileContents(errors()), "bible-circuit: cannot write the trace file " + pipe.string() +
                                          ": the program ended while nothing read it; it is incomplete\n");
}

// Under a file size limit the recording stops at the key that passes it,
// told once (on standard error and in the title), and the game plays on.
TEST_F(WindowOutputs, ARecordingPastTheFileSizeLimitStopsAndTheGamePlaysOn) {
    const std::string first = "Annabella Maria Theresa", second = "Benjamin Franklin Roosevelt";
    const std::vector<unsigned char> board = headlessPicture(
        "key Enter\ntype " + first + "\nkey Enter\nkey 3\ntype " + second + "\nkey Enter\nkey 7\n", "board", 320);
    ASSERT_FALSE(board.empty());
    const auto game = launch({}, errors(), {}, {"prlimit", "--fsize=1024"});
    window_ = windowOf(*game);
    const std::string& window = window_;
    ASSERT_FALSE(window.empty());
    keys(window, "Return");
    type(window, first);
    keys(window, "Return 3");
    type(window, second);
    keys(window, "Return 7");
    const fs::path lastGame = stateFolder() / "last-game.keys";
    const std::string told = "bible-circuit: cannot write " + lastGame.string() +
                             ": File too large; the keys of this game are no longer kept, and the game plays on\n";
    EXPECT_EQ(waitForText(errors(), told), told);
    EXPECT_NE(waitForTitle(window, "no longer kept").find("Bible Circuit - cannot write"), std::string::npos);
    EXPECT_LE(waitForPicture(board, 320), kCursorPixels);
    EXPECT_EQ(fs::file_size(lastGame), 1024u);
    EXPECT_EQ(game->endWith(SIGTERM), std::optional(143));
    EXPECT_EQ(fileContents(errors()), told);
}

// Windows played at once: a running game holds its recording, so the others
// record under other names and say so; none moves or empties another's.
TEST_F(WindowOutputs, WindowsPlayedAtOnceKeepEachOthersRecordings) {
    const auto first = launch({"--trace", (folder_ / "first.txt").string()}, folder_ / "first-errors.txt");
    const std::string firstWindow = windowOf(*first);
    ASSERT_FALSE(firstWindow.empty());
    keys(firstWindow, "Return");
    const fs::path lastGame = stateFolder() / "last-game.keys";
    ASSERT_NE(waitForText(lastGame, "\nkey Enter\n").find("\nkey Enter\n"), std::string::npos);

    std::vector<std::unique_ptr<Child>> others;
    for (int number : {2, 3}) {
        const fs::path told = folder_ / ("errors-" + std::to_string(number) + ".txt");
        others.push_back(launch({"--trace", (folder_ / ("trace-" + std::to_string(number) + ".txt")).string()}, told));
        const fs::path recording = stateFolder() / ("last-game-" + std::to_string(number) + ".keys");
        const std::string message = "bible-circuit: another running game writes last-game.keys; the keys of this "
                                    "game are kept in " + recording.string() + "\n";
        EXPECT_EQ(waitForText(told, message), message);
        EXPECT_NE(waitForText(recording, "time-of-day 10:00:00.00\n").find("time-of-day"), std::string::npos);
        const std::string window = windowOf(*others.back());
        ASSERT_FALSE(window.empty());
        EXPECT_NE(waitForTitle(window, "kept in").find("last-game-" + std::to_string(number) + ".keys"),
                  std::string::npos);
    }
    // The first one's recording is still its own, and grows with its keys.
    type(firstWindow, "Ann");
    EXPECT_NE(waitForText(lastGame, "\nkey n\n").find("\nkey Enter\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(stateFolder() / "previous-game.keys"));
    EXPECT_EQ(first->endWith(SIGTERM), std::optional(143));
    const std::string firstGame = fileContents(lastGame);

    // Once it has ended, the next window keeps it as the previous game.
    const auto next = launch({"--trace", (folder_ / "next.txt").string()}, folder_ / "next-errors.txt");
    ASSERT_FALSE(windowOf(*next).empty());
    EXPECT_EQ(waitForText(stateFolder() / "previous-game.keys", firstGame), firstGame);
    EXPECT_EQ(fileContents(lastGame).find("\nkey"), std::string::npos);
    EXPECT_EQ(fileContents(folder_ / "next-errors.txt"), "");
    EXPECT_EQ(next->endWith(SIGTERM), std::optional(143));
    for (const auto& other : others) EXPECT_EQ(other->endWith(SIGTERM), std::optional(143));
}

// Without a home folder a screenshot is kept nowhere, rather than in the
// folder the game was started from; on a full disk none is left half written.
TEST_F(WindowOutputs, AScreenshotThatCannotBeKeptIsToldAndLeavesNothing) {
    {
        const auto game = launch({}, errors(), {"HOME=", "XDG_DATA_HOME="});
        const std::string window = windowOf(*game);
        ASSERT_FALSE(window.empty());
        keys(window, "Print");
        const std::string told = "bible-circuit: no screenshot: HOME names no folder to keep it in\n";
        EXPECT_EQ(waitForText(errors(), told), told);
        EXPECT_EQ(waitForTitle(window, "no screenshot"), "Bible Circuit - no screenshot: HOME names no folder to keep it in");
        EXPECT_EQ(game->endWith(SIGTERM), std::optional(143));
    }
    const fs::path screenshots = folder_ / "data-home" / "bible-circuit" / "screenshots";
    const auto game = launch({}, errors(), {}, {"prlimit", "--fsize=512"});
    const std::string window = windowOf(*game);
    ASSERT_FALSE(window.empty());
    keys(window, "Print");
    const std::string told = waitForText(errors(), "\n");
    EXPECT_EQ(told.rfind("bible-circuit: no screenshot: cannot write " + screenshots.string(), 0), 0u) << told;
    EXPECT_NE(told.find(": File too large\n"), std::string::npos) << told;
    EXPECT_EQ(game->endWith(SIGTERM), std::optional(143));
    std::error_code error;
    EXPECT_EQ(std::distance(fs::directory_iterator(screenshots, error), fs::directory_iterator()), 0);
}

// A bad value in the settings costs that value alone; a change rewrites only
// its key, through the player's link; a start muted by the last run says so.
TEST_F(WindowOutputs, TheSettingsFileStaysThePlayers) {
    const fs::path target = folder_ / "dotfiles" / "settings.ini";
    fs::create_directories(target.parent_path());
    const std::string byHand = "# mine\n[window]\nwidth=900\nheight=700\n[sound]\nmute=yes\n[other]\nx=1\n";
    std::ofstream(target) << byHand;
    const fs::path settings = folder_ / "config-home" / "bible-circuit" / "settings.ini";
    fs::create_directories(settings.parent_path());
    fs::create_symlink(target, settings);

    // At the size it remembers, without --scale.
    std::vector<std::string> arguments{program_.string(), "--data-dir", BC_DATA_DIR};
    game_ = std::make_unique<Child>(arguments, gameEnvironment(), errors());
    window_ = windowOf(*game_);
    ASSERT_FALSE(window_.empty());
    EXPECT_EQ(windowSize().width, 900);
    EXPECT_EQ(windowSize().height, 700);
    const std::string told = "bible-circuit: " + settings.string() + ": line 6: mute cannot be yes; the default is used\n";
    EXPECT_EQ(waitForText(errors(), told), told);
    keys(window_, "alt+m");
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
    EXPECT_TRUE(fs::is_symlink(settings));
    EXPECT_EQ(fileContents(target), "# mine\n[window]\nwidth=900\nheight=700\n[sound]\nmute=true\n[other]\nx=1\n");

    game_ = std::make_unique<Child>(arguments, gameEnvironment(), errors());
    window_ = windowOf(*game_);
    ASSERT_FALSE(window_.empty());
    const std::string muted = "the sound is off, as the last run left it; Alt+M turns it on";
    EXPECT_EQ(waitForText(errors(), muted), "bible-circuit: " + muted + "\n");
    EXPECT_EQ(waitForTitle(window_, muted), "Bible Circuit - " + muted);
    EXPECT_EQ(game_->endWith(SIGTERM), std::optional(143));
}

}  // namespace
}  // namespace bc::test
