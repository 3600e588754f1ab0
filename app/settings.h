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
// Lines starting with '#' or ';' are comments; keys it does not know are
// passed over.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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
    std::string problem;  // why the file was not taken; empty when it was (or is not there)
};

// The settings the text gives; a damaged text gives the defaults and says
// where it is damaged.
SettingsRead parseSettings(std::string_view text);

// Reads the file; a file that is not there gives the defaults, silently.
SettingsRead readSettings(const std::filesystem::path& file);

std::string formatSettings(const Settings& settings);

// Writes the file whole (making its folder); empty when written, else why not.
std::string writeSettings(const std::filesystem::path& file, const Settings& settings);

}  // namespace bc
