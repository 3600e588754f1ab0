#include "app/settings.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/whole_file.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

// The largest window remembered, in points: larger than any screen.
constexpr int kLargestSize = 16384;
constexpr std::uintmax_t kLargestFile = 64 * 1024;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool parseFlag(std::string_view text, bool& value) {
    if (text == "true") return value = true, true;
    if (text == "false") return value = false, true;
    return false;
}

bool parseNumber(std::string_view text, int low, int high, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= low && value <= high;
}

// Takes one key of a section; false when its value is not one it can hold.
bool take(Settings& settings, std::string_view section, std::string_view key, std::string_view value) {
    if (section == "window") {
        if (key == "fullscreen") return parseFlag(value, settings.fullscreen);
        if (key == "width") return parseNumber(value, 1, kLargestSize, settings.width);
        if (key == "height") return parseNumber(value, 1, kLargestSize, settings.height);
    } else if (section == "sound") {
        if (key == "volume") return parseNumber(value, 0, 100, settings.volume);
        if (key == "mute") return parseFlag(value, settings.mute);
    }
    return true;  // a key of another version: passed over
}

}  // namespace

std::optional<fs::path> settingsFile() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && fs::path(configHome).is_absolute()) {
        return fs::path(configHome) / "bible-circuit" / "settings.ini";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || !fs::path(home).is_absolute()) return std::nullopt;
    return fs::path(home) / ".config" / "bible-circuit" / "settings.ini";
}

SettingsRead parseSettings(std::string_view text) {
    Settings settings;
    std::string section;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string raw; std::getline(lines, raw);) {
        ++number;
        const std::string_view line = trimmed(raw);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        const std::string where = "line " + std::to_string(number);
        if (line.front() == '[') {
            if (line.back() != ']') return {{}, where + " opens a section it does not close"};
            section = trimmed(line.substr(1, line.size() - 2));
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) return {{}, where + " is not KEY=VALUE"};
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (!take(settings, section, key, value)) {
            return {{}, where + ": " + std::string(key) + " cannot be " + std::string(value)};
        }
    }
    // A size needs both sides.
    if ((settings.width == 0) != (settings.height == 0)) return {{}, "the window's width and height go together"};
    return {settings, {}};
}

SettingsRead readSettings(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) return {};
    // Only a plain file of a sensible size: a folder, a pipe or a huge file is no settings file.
    if (error || !fs::is_regular_file(status)) return {{}, "not a plain file"};
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > kLargestFile) return {{}, "larger than a settings file can be"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, std::strerror(errno)};
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return {{}, std::strerror(errno)};
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parseSettings(text);
}

std::string formatSettings(const Settings& settings) {
    std::ostringstream text;
    text << "# What the window of bible-circuit remembers between runs.\n"
         << "[window]\n"
         << "fullscreen=" << (settings.fullscreen ? "true" : "false") << '\n';
    if (settings.width > 0) text << "width=" << settings.width << "\nheight=" << settings.height << '\n';
    text << "[sound]\n"
         << "volume=" << settings.volume << '\n'
         << "mute=" << (settings.mute ? "true" : "false") << '\n';
    return text.str();
}

std::string writeSettings(const fs::path& file, const Settings& settings) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return error.message();
    return writeWholeFile(file, formatSettings(settings));
}

}  // namespace bc
