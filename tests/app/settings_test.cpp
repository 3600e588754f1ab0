#include "app/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

TEST(Settings, WrittenAndReadBackAsTheyWere) {
    for (const Settings& settings : {Settings{}, Settings{true, 1056, 792, 0, true}, Settings{false, 800, 600, 100, false}}) {
        const SettingsRead read = parseSettings(formatSettings(settings));
        EXPECT_EQ(read.problem, "");
        EXPECT_EQ(read.settings, settings) << formatSettings(settings);
    }
}

TEST(Settings, ReadsWhatAPersonWrites) {
    const SettingsRead read = parseSettings(
        "; by hand\r\n"
        "  [ sound ]\r\n"
        "volume = 35\r\n"
        "colour=blue\r\n"  // a key of another version
        "\r\n"
        "[window]\r\n"
        "# a comment\r\n"
        "fullscreen=true\r\n"
        "[elsewhere]\r\n"
        "volume=oops\r\n");
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.settings, (Settings{true, 0, 0, 35, false}));
}

TEST(Settings, ADamagedFileGivesTheDefaultsAndSaysWhere) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"[window\nfullscreen=true\n", "line 1 opens a section it does not close"},
        {"[window]\nfullscreen\n", "line 2 is not KEY=VALUE"},
        {"[window]\nfullscreen=yes\n", "line 2: fullscreen cannot be yes"},
        {"[sound]\nvolume=101\n", "line 2: volume cannot be 101"},
        {"[sound]\nvolume=-1\n", "line 2: volume cannot be -1"},
        {"[window]\nwidth=0\nheight=10\n", "line 2: width cannot be 0"},
        {"[window]\nwidth=99999999999\n", "line 2: width cannot be 99999999999"},
        {"[window]\nwidth=800\n", "the window's width and height go together"},
        {"\x01garbage", "line 1 is not KEY=VALUE"},
    };
    for (const auto& c : cases) {
        const SettingsRead read = parseSettings(c.text);
        EXPECT_EQ(read.problem, c.problem) << c.text;
        EXPECT_EQ(read.settings, Settings{}) << c.text;
    }
}

TEST(Settings, TheFileLivesInTheConfigurationFolder) {
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "", savedHome = oldHome ? oldHome : "";
    const struct {
        const char* config;  // nullptr: unset
        const char* home;
        std::optional<fs::path> file;
    } cases[] = {
        {"/cfg", "/home/ann", fs::path("/cfg/bible-circuit/settings.ini")},
        {nullptr, "/home/ann", fs::path("/home/ann/.config/bible-circuit/settings.ini")},
        {"relative", "/home/ann", fs::path("/home/ann/.config/bible-circuit/settings.ini")},
        {nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(settingsFile(), c.file) << (c.config ? c.config : "(unset)");
    }
    oldConfig ? setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

TEST(Settings, TheFileIsWrittenWithItsFolderAndAMissingOneIsNoProblem) {
    test::TempFolder folder;
    const fs::path file = folder.root() / "config" / "bible-circuit" / "settings.ini";
    const SettingsRead missing = readSettings(file);
    EXPECT_EQ(missing.problem, "");
    EXPECT_EQ(missing.settings, Settings{});
    const Settings settings{true, 900, 700, 20, true};
    ASSERT_EQ(writeSettings(file, settings), "");
    const SettingsRead read = readSettings(file);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.settings, settings);
    // Nothing is left beside it.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1u);
    // A folder or a huge file in its place is damage, not a reason to stop.
    EXPECT_EQ(readSettings(file.parent_path()).problem, "not a plain file");
    const fs::path huge = folder.write("huge.ini", std::string(100 * 1024, '#'));
    EXPECT_EQ(readSettings(huge).problem, "larger than a settings file can be");
}

}  // namespace
}  // namespace bc
