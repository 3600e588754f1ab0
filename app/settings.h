// What the window remembers between runs: fullscreen, its size, the volume
// and mute, in $XDG_CONFIG_HOME/bible-circuit/settings.ini (by default
// ~/.config/bible-circuit/settings.ini):
//
//   [window]
//   fullscreen=false
//   width=704
//   height=528
//   [sound]
//   volume=60
//   mute=false
//
// Lines starting with '#' or ';' are comments; keys and sections it does not
// know are passed over.  The file is the player's as much as the program's:
// a value it cannot take falls back to its default alone, and what a run
// changes is written into the file as it is, every other line kept.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

struct Settings {
    bool fullscreen = false;
    int width = 0;   // the windowed window's size in points; 0 when none is remembered
    int height = 0;
    int volume = 60;  // 0..100
    bool mute = false;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The settings file's place; nullopt when neither XDG_CONFIG_HOME nor HOME
// names a folder.
std::optional<std::filesystem::path> settingsFile();

struct SettingsRead {
    Settings settings;
    // What was passed over, one line each ("line 3: mute cannot be yes; the
    // default is used"); none when the file was taken whole (or is not there).
    std::vector<std::string> problems;
};

// The settings the text gives: each value that cannot be taken, and each
// line that is no setting, is told and passed over; the rest count.
SettingsRead parseSettings(std::string_view text);

// Reads the file; a file that is not there gives the defaults, silently.
SettingsRead readSettings(const std::filesystem::path& file);

// The text of a new settings file.
std::string formatSettings(const Settings& settings);

// One key a run changed, as the file writes it.
struct SettingChange {
    std::string section;
    std::string key;
    std::string value;

    friend bool operator==(const SettingChange&, const SettingChange&) = default;
};

// The keys whose values differ between `before` and `after` (the size as
// width and height together).
std::vector<SettingChange> settingChanges(const Settings& before, const Settings& after);

// `text` with each change made: the line of the key that counts (its last in
// its section) gets the new value, a key that is not there is added at the
// end of its section, and a section that is not there at the end of the
// text.  Every other line, comment and section stays as it was.
std::string withChanges(std::string_view text, const std::vector<SettingChange>& changes);

// Makes the changes in the file as it is now (a file that is not there is
// made, with its folder; a symbolic link is written through): empty when
// written, else why not.
std::string writeSettingChanges(const std::filesystem::path& file, const std::vector<SettingChange>& changes);

}  // namespace bc
