// The real window under a virtual X server, for tests: the program started
// in it, keys typed with xdotool, the window photographed, and headless runs
// of the same keys to compare with.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/picture/picture_layout.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/machine.h"
#include "tests/support/file_contents.h"
#include "tests/support/shell_quoting.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace bc::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && access((fs::path(folder) / name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// A child process, ended (by its id) when the test is done with it.
class Child {
public:
    // The child inherits the descriptors not marked close-on-exec (Xvfb its -displayfd);
    // its standard error goes to `errors` when one is given.
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
          const fs::path& errors = {}) {
        std::vector<char*> argv;
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> environment(extraEnvironment);
        for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
        std::vector<char*> envp;
        for (const auto& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!errors.empty()) {
            posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // Sends the signal and returns the exit status, or nullopt if it did not end by itself in time.
    std::optional<int> endWith(int signal = SIGTERM) {
        kill(pid_, signal);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::nullopt;
            }
            poll(nullptr, 0, 20);
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
};

inline std::string output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
        pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// The window program's environment under the address sanitizer: the X11,
// D-Bus and audio libraries it loads keep allocations to the end that the
// leak checker reports; our own tests keep it on.  (Later options win.)
inline std::string withoutLeakChecks() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (options != nullptr ? std::string(options) + ":" : "") + "detect_leaks=0";
}

inline std::vector<unsigned char> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pixels of an image (a region of it) brought to width x height by
// sampling each pixel's centre, as RGB bytes.
inline std::vector<unsigned char> sampledPixels(const fs::path& image, const PixelRect& region, int width, int height,
                                         const fs::path& scratch) {
    std::ostringstream command;
    command << "convert " << shellQuoted(image) << " -crop " << region.width << "x" << region.height << "+" << region.x
            << "+" << region.y << " +repage -sample " << width << "x" << height << "! -depth 8 rgb:"
            << shellQuoted(scratch) << " 2>/dev/null";
    if (std::system(command.str().c_str()) != 0) return {};
    return readBytes(scratch);
}

// Pixels whose colours differ clearly.
inline int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size() || a.empty()) return -1;
    int count = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(a[i + c] - b[i + c]) > 48) {
                ++count;
                break;
            }
        }
    }
    return count;
}

class WindowUnderXvfb : public testing::Test {
protected:
    void SetUp() override {
        if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is missing (Debian package xvfb): the window is not tested";
        for (const char* tool : {"xdotool", "import", "convert"}) {
            ASSERT_TRUE(onPath(tool)) << tool << " is needed to drive and photograph the window";
        }
        program_ = fs::path(BC_BUILD_DIR) / "bible-circuit";
        ASSERT_TRUE(fs::exists(program_)) << "build the bible-circuit target first: " << program_;

        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        server_ = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                                     "1280x1024x24", "-nolisten", "tcp"},
            std::vector<std::string>{});
        close(pipeFds[1]);
        std::string number;
        pollfd ready{pipeFds[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 10'000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipeFds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
    }

    void TearDown() override {
        game_.reset();
        server_.reset();
    }

    // At `scale`; without one the window opens at the size it remembers.
    // At 10:00 unless `options` give others (a replay, the real time of day).
    void startGame(const std::string& audioDriver = "dummy", std::optional<int> scale = 2,
                   const std::vector<std::string>& options = {"--time-of-day", "10:00:00.00"}) {
        std::vector<std::string> arguments{program_.string(), "--data-dir", BC_DATA_DIR, "--trace",
                                           (folder_ / "trace.txt").string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        if (scale) arguments.insert(arguments.end(), {"--scale", std::to_string(*scale)});
        game_ = std::make_unique<Child>(
            arguments,
            std::vector<std::string>{"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=" + audioDriver,
                                     "XDG_DATA_HOME=" + (folder_ / "data-home").string(),
                                     "XDG_CONFIG_HOME=" + (folder_ / "config-home").string(),
                                     "XDG_STATE_HOME=" + (folder_ / "state-home").string(), withoutLeakChecks()},
            folder_ / "errors.txt");
        window_ = output("timeout 10 xdotool search --sync --name '^Bible Circuit$' 2>/dev/null");
        ASSERT_FALSE(window_.empty()) << "no window appeared";
        ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window_).c_str()), 0);
    }

    // The headless snapshot of a script, sampled as RGB bytes: the text
    // screen is 640 pixels wide, the graphics screen 320.
    std::vector<unsigned char> headlessPicture(const std::string& script, const std::string& name, int width = 640,
                                               const std::string& timeOfDay = "--time-of-day 10:00:00.00") {
        const fs::path scriptFile = folder_ / (name + ".script");
        std::ofstream(scriptFile) << script << "snap " << name << "\n";
        const std::string command = shellQuoted(program_) + " --headless --script " + shellQuoted(scriptFile) +
                                    " --snap-dir " + shellQuoted(folder_) + " --data-dir " +
                                    shellQuoted(BC_DATA_DIR) + " " + timeOfDay + " >/dev/null 2>&1";
        std::system(command.c_str());
        const fs::path png = folder_ / (name + ".png");
        return sampledPixels(png, {0, 0, width, 200}, width, 200, folder_ / (name + ".rgb"));
    }

    PixelRect windowSize() {
        // "Geometry: 704x528"
        const std::string geometry = output("xdotool getwindowgeometry " + window_ + " | grep Geometry");
        PixelRect size;
        std::sscanf(geometry.c_str(), " Geometry: %dx%d", &size.width, &size.height);
        return size;
    }

    // The window's picture, sampled back to the screen's width x 200.
    std::vector<unsigned char> windowPicture(int screenWidth = 640) {
        const fs::path shot = folder_ / "window.png";
        const std::string photograph = "import -window " + window_ + " " + shellQuoted(shot) + " 2>/dev/null";
        if (std::system(photograph.c_str()) != 0) return {};
        const int shotWidth = std::atoi(output("identify -format %w " + shellQuoted(shot)).c_str());
        const int height = std::atoi(output("identify -format %h " + shellQuoted(shot)).c_str());
        const PictureLayout layout = layoutPicture(screenWidth, 200, shotWidth, height);
        return sampledPixels(shot, layout.picture, screenWidth, 200, folder_ / "window.rgb");
    }

    // Photographs the window until it shows `expected` (a few pixels may
    // differ: the blinking line-entry cursor); returns the pixels that differ.
    int waitForPicture(const std::vector<unsigned char>& expected, int screenWidth = 640) {
        int differing = -1;
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (std::chrono::steady_clock::now() < deadline) {
            differing = differingPixels(windowPicture(screenWidth), expected);
            if (differing >= 0 && differing <= kCursorPixels) break;
        }
        return differing;
    }

    std::string trace() { return fileContents(folder_ / "trace.txt"); }

    // Waits until the trace holds `text` after position `from`; returns where
    // it ends, or std::string::npos when it did not come in time.
    std::size_t waitForTrace(const std::string& text, std::size_t from = 0) {
        for (const auto deadline = std::chrono::steady_clock::now() + 15s; std::chrono::steady_clock::now() < deadline;) {
            const std::string lines = trace();
            const std::size_t at = from <= lines.size() ? lines.find(text, from) : std::string::npos;
            if (at != std::string::npos) return at + text.size();
            poll(nullptr, 0, 20);
        }
        return std::string::npos;
    }

    // The line-entry cursor: at most half a cell (insert mode).
    static constexpr int kCursorPixels = 32;

    fs::path program_;
    const test::TempFolder temp_;
    const fs::path folder_ = temp_.root();
    std::string display_;
    std::string window_;
    std::unique_ptr<Child> server_;
    std::unique_ptr<Child> game_;
};

}  // namespace bc::test
