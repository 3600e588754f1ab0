/*
 * Checks how settings travel between a text and a Settings value: parseSettings gives the values
 * and a list of problems, settingChanges turns two values into changed keys, and withChanges puts
 * those keys into an existing text. Some tests work on strings alone; the last ones go through
 * readSettings and writeSettingChanges on real files in a temporary folder. Settings are written
 * here in the order fullscreen, width, height, volume, mute. The defaults that the cases fall back
 * to are false, 0, 0, 60 and false, where 0 by 0 means that no size was chosen.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

using Problems = std::vector<std::string>;

TEST(Settings, WrittenAndReadBackAsTheyWere) {
    // The sets cover the volume at both its ends, 0 and 100, and the defaults with their size of 0
    // by 0, which must read back without a problem although a written width of 0 is refused in a
    // later test.
    for (const Settings& settings : {Settings{}, Settings{true, 1056, 792, 0, true}, Settings{false, 800, 600, 100, false}}) {
        const SettingsRead read = parseSettings(formatSettings(settings));
        EXPECT_EQ(read.problems, Problems{});
        EXPECT_EQ(read.settings, settings) << formatSettings(settings);
    }
}

TEST(Settings, ReadsWhatAPersonWrites) {
    // Spaces around names and values, both comment signs, CR LF ends and an unknown key all pass
    // without a problem. The volume under [elsewhere] is not judged at all, since that section is
    // not one of the game's; the 35 from [sound] stands.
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
    EXPECT_EQ(read.problems, Problems{});
    EXPECT_EQ(read.settings, (Settings{true, 0, 0, 35, false}));
}

// One value the file cannot hold costs that value alone: it is told in one
// line and falls back to its default, and every other value counts.
TEST(Settings, ABadValueFallsBackAloneAndIsToldInOneLine) {
    const std::string others = "[window]\nfullscreen=true\nwidth=900\nheight=700\n[sound]\nvolume=30\nmute=true\n";
    const Settings asWritten{true, 900, 700, 30, true};
    // A key given twice counts by its last line, even when that one is bad: volume=101 after
    // volume=30 gives the default 60 and not 30. In the same way width=0 after 900 by 700 drops
    // the height as well, giving 0 by 0. An unclosed section is told once, not once for each line
    // under it, and the next proper header ends it.
    const struct {
        const char* what;
        std::string text;
        Problems problems;
        Settings settings;
    } cases[] = {
        {"a flag", others + "mute=yes\n", {"line 8: mute cannot be yes; the default is used"}, {true, 900, 700, 30, false}},
        {"a volume too loud", others + "volume=101\n", {"line 8: volume cannot be 101; the default is used"},
         {true, 900, 700, 60, true}},
        {"a volume below none", others + "volume=-1\n", {"line 8: volume cannot be -1; the default is used"},
         {true, 900, 700, 60, true}},
        {"fullscreen", "[window]\nfullscreen=yes\nwidth=900\nheight=700\n[sound]\nvolume=30\n",
         {"line 2: fullscreen cannot be yes; the default is used"}, {false, 900, 700, 30, false}},
        // A size is both sides or none: the bad side is told, the size falls back.
        {"a width of nothing", others + "[window]\nwidth=0\n", {"line 9: width cannot be 0; the default is used"},
         {true, 0, 0, 30, true}},
        {"a width too large to read", others + "[window]\nwidth=99999999999\n",
         {"line 9: width cannot be 99999999999; the default is used"}, {true, 0, 0, 30, true}},
        {"a width alone", "[window]\nwidth=800\n[sound]\nvolume=30\n",
         {"the window's width and height go together; the default size is used"}, {false, 0, 0, 30, false}},
        // Lines that are no setting are passed over, and so is a section that is not closed.
        {"a key without a value", "[window]\nfullscreen\n[sound]\nvolume=30\n",
         {"line 2 is not KEY=VALUE; it is passed over"}, {false, 0, 0, 30, false}},
        {"a section not closed", "[window\nfullscreen=true\n[sound]\nvolume=30\n",
         {"line 1 opens a section it does not close; the lines under it are passed over"}, {false, 0, 0, 30, false}},
        {"garbage", "\x01garbage\n[sound]\nvolume=30\n", {"line 1 is not KEY=VALUE; it is passed over"},
         {false, 0, 0, 30, false}},
        {"two bad values", others + "mute=yes\nvolume=loud\n",
         {"line 8: mute cannot be yes; the default is used", "line 9: volume cannot be loud; the default is used"},
         {true, 900, 700, 60, false}},
    };
    // The shared lines must read without loss by themselves, or the fallbacks in the cases would
    // prove nothing about the lines added.
    EXPECT_EQ(parseSettings(others).settings, asWritten);
    for (const auto& c : cases) {
        const SettingsRead read = parseSettings(c.text);
        EXPECT_EQ(read.problems, c.problems) << c.what;
        EXPECT_EQ(read.settings, c.settings) << c.what;
    }
}

TEST(Settings, TheFileLivesInTheConfigurationFolder) {
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    // The texts are copied because the loop below changes the variables, after which the pointers
    // from getenv may lead to changed memory. From then on the pointers serve only to tell whether
    // a variable was set.
    const std::string savedConfig = oldConfig ? oldConfig : "", savedHome = oldHome ? oldHome : "";
    // An absolute XDG_CONFIG_HOME comes first; a relative one is passed over in favour of .config
    // under the home. With no home, or one that is empty or relative, there is no file at all.
    const struct {
        const char* config;  // nullptr: unset
        const char* home;
        std::optional<fs::path> file;
    } cases[] = {
        {"/cfg", "/home/ann", fs::path("/cfg/bible-circuit/settings.ini")},
        {nullptr, "/home/ann", fs::path("/home/ann/.config/bible-circuit/settings.ini")},
        {"relative", "/home/ann", fs::path("/home/ann/.config/bible-circuit/settings.ini")},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
        {nullptr, "home", std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case sets or removes both variables, so nothing carries over from the case before.
        c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        // A failed EXPECT goes on, where a failed ASSERT would leave the test before the variables
        // are put back.
        EXPECT_EQ(settingsFile(), c.file) << (c.config ? c.config : "(unset)");
    }
    oldConfig ? setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

TEST(Settings, AChangeIsTheKeysThatChanged) {
    const Settings before{false, 704, 528, 60, false};
    using Changes = std::vector<SettingChange>;
    EXPECT_EQ(settingChanges(before, before), Changes{});
    EXPECT_EQ(settingChanges(before, {false, 704, 528, 60, true}), (Changes{{"sound", "mute", "true"}}));
    // Only the width differs, from 704 to 800, yet the height of 528 is listed with it: a size
    // counts only as a pair, and a width written alone would be dropped on reading.
    EXPECT_EQ(settingChanges(before, {true, 800, 528, 60, false}),
              (Changes{{"window", "fullscreen", "true"}, {"window", "width", "800"}, {"window", "height", "528"}}));
}

// A change rewrites the value of its key and nothing else: comments, other
// sections, keys of other versions, blank lines and a bad value of another
// key stay as the player wrote them.
TEST(Settings, AChangeRewritesOnlyItsKeys) {
    // The text has mute in two sections, so a change must find its key by section and name
    // together. It also has a spaced value, an unknown key and a bad value, all of which must
    // outlast a change to something else.
    const std::string byHand =
        "# mine\n"
        "[window]\n"
        "fullscreen = false\n"
        "colour=blue\n"
        "\n"
        "; the sound\n"
        "[sound]\n"
        "volume=35\n"
        "mute=yes\n"
        "[elsewhere]\n"
        "mute=whatever\n";
    // New keys go after the last setting of their section, before the blank line and comment that
    // lead to the next: width and height land right under colour=blue. Of a repeated key only the
    // last line is rewritten, as that is the one reading goes by. A text without a final line end
    // gets one before a section is added. Added lines take the line ends of the text, and an
    // existing key keeps its place whatever the order of the changes.
    const struct {
        const char* what;
        std::string text;
        std::vector<SettingChange> changes;
        std::string changed;
    } cases[] = {
        {"a bad value replaced", byHand, {{"sound", "mute", "true"}},
         "# mine\n[window]\nfullscreen = false\ncolour=blue\n\n; the sound\n[sound]\nvolume=35\nmute=true\n"
         "[elsewhere]\nmute=whatever\n"},
        {"a value kept in its spacing", byHand, {{"window", "fullscreen", "true"}},
         "# mine\n[window]\nfullscreen = true\ncolour=blue\n\n; the sound\n[sound]\nvolume=35\nmute=yes\n"
         "[elsewhere]\nmute=whatever\n"},
        {"keys added at the end of their section", byHand, {{"window", "width", "900"}, {"window", "height", "700"}},
         "# mine\n[window]\nfullscreen = false\ncolour=blue\nwidth=900\nheight=700\n\n; the sound\n[sound]\n"
         "volume=35\nmute=yes\n[elsewhere]\nmute=whatever\n"},
        {"the key that counts is the last", "[sound]\nmute=false\nmute=yes\n", {{"sound", "mute", "true"}},
         "[sound]\nmute=false\nmute=true\n"},
        {"a section added at the end", "[window]\nfullscreen=false", {{"sound", "mute", "true"}},
         "[window]\nfullscreen=false\n[sound]\nmute=true\n"},
        {"CR LF line ends kept", "[sound]\r\nvolume=35\r\n", {{"sound", "mute", "true"}, {"sound", "volume", "40"}},
         "[sound]\r\nvolume=40\r\nmute=true\r\n"},
        {"an empty file", "", {{"sound", "mute", "true"}}, "[sound]\nmute=true\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(withChanges(c.text, c.changes), c.changed) << c.what;
}

TEST(Settings, AMissingFileIsMadeWithItsFolder) {
    test::TempFolder folder;
    const fs::path file = folder.root() / "config" / "bible-circuit" / "settings.ini";
    const SettingsRead missing = readSettings(file);
    EXPECT_EQ(missing.problems, Problems{});
    EXPECT_EQ(missing.settings, Settings{});
    // An empty answer means success. The volume of 60 equals the default, so it is not among the
    // changes.
    ASSERT_EQ(writeSettingChanges(file, settingChanges(Settings{}, {true, 900, 700, 60, true})), "");
    const SettingsRead read = readSettings(file);
    EXPECT_EQ(read.problems, Problems{});
    EXPECT_EQ(read.settings, (Settings{true, 900, 700, 60, true}));
    // A new file starts as the formatted defaults with the changes put in, so it also lists the
    // keys that nobody changed.
    EXPECT_EQ(test::fileContents(file), withChanges(formatSettings(Settings{}), settingChanges(Settings{}, read.settings)));
    // Nothing is left beside it.
    std::size_t entries = 0;
    // A helper file left over from the writing would make the count 2.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1u);
}

// A link is written through to its target, and the player's file keeps its
// permissions; a folder, a device or a huge file in its place is neither read
// nor written over.
TEST(Settings, TheFileIsWrittenWhereItsLinkLeads) {
    test::TempFolder folder;
    const fs::path target = folder.write("dotfiles/settings.ini", "# kept\n[sound]\nmute=false\n");
    ::chmod(target.c_str(), 0600);
    const fs::path link = folder.makeFolder("config") / "settings.ini";
    fs::create_symlink(target, link);
    ASSERT_EQ(writeSettingChanges(link, {{"sound", "mute", "true"}}), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::fileContents(target), "# kept\n[sound]\nmute=true\n");
    // The mode was set to 0600 above. A write that put a fresh file in place of the old one would
    // have to carry this mode over to pass.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    const fs::path toNull = folder.root() / "null.ini";
    // The link itself is harmless, but it leads to a device, so the kind of file has to be judged
    // at the end of the link.
    fs::create_symlink("/dev/null", toNull);
    const fs::path huge = folder.write("huge.ini", std::string(100 * 1024, '#'));
    const struct {
        fs::path file;
        std::string problem;
    } cases[] = {
        {folder.makeFolder("a-folder"), "not a plain file"},
        {toNull, "not a plain file"},
        {huge, "larger than a settings file can be"},
    };
    for (const auto& c : cases) {
        // Reading and writing refuse for the same reason, but the message ends differently:
        // reading goes on with the defaults, writing leaves the file alone.
        EXPECT_EQ(readSettings(c.file).problems, Problems{c.problem + "; the defaults are used"}) << c.file;
        EXPECT_EQ(writeSettingChanges(c.file, {{"sound", "mute", "true"}}), c.problem + "; it is left as it is")
            << c.file;
    }
    // Adding the mute setting would have made the file longer, so an equal size shows that nothing
    // was added; likewise the link to the device must not have been replaced by a plain file.
    EXPECT_EQ(fs::file_size(huge), 100u * 1024);
    EXPECT_TRUE(fs::is_symlink(toNull));
}

}  // namespace
}  // namespace bc
