/*
 * Reads and edits a small INI text of window and sound settings. Reading runs from readText
 * through linesOf, meaningOf and take, and collects a message for a line it cannot use instead of
 * failing. For writing, settingChanges lists the keys that differ between two Settings and
 * withChanges edits just those into the present text, so comments and unknown keys survive. Both
 * directions share meaningOf, so they agree on what a line is.
 */
#include "app/settings.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "app/whole_file.h"
#include "hosts/formats/file_targets.h"
#include "hosts/formats/user_folders.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

// The largest window remembered, in points: larger than any screen.
constexpr int kLargestSize = 16384;
// Tested before reading, since readText allocates the whole size at once.
constexpr std::uintmax_t kLargestFile = 64 * 1024;

// The carriage return counts as a blank, so CR LF lines parse like LF lines once the line feed is
// cut off.
constexpr std::string_view kBlanks = " \t\r";

// What one line of the file is.
struct Line {
    enum class Kind { Nothing, Section, BrokenSection, Setting, NoSetting } kind = Kind::Nothing;
    // Both are views into the parsed text, so a Line is good only while that text stays unchanged.
    std::string_view name;   // the section's, or the key's
    std::string_view value;
    std::size_t valueStart = 0;  // where the value stands in the line
    std::size_t valueEnd = 0;
};

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A line of the file, without its line feed: blank, a comment, a section, a KEY=VALUE, or none of these.
Line meaningOf(std::string_view raw) {
    const std::string_view line = trimmed(raw);
    if (line.empty() || line.front() == '#' || line.front() == ';') return {};
    if (line.front() == '[') {
        // A lone "[" is caught here too, so the next line has at least two characters and size() -
        // 2 cannot wrap round.
        if (line.back() != ']') return {Line::Kind::BrokenSection, {}, {}};
        return {Line::Kind::Section, trimmed(line.substr(1, line.size() - 2)), {}};
    }
    // Searches raw, not line, so that the offsets fit the untrimmed text. In "width = 800 " the
    // sign is at 6, and the value starts at 8 and ends at 11. Only the first sign splits, so a
    // value may hold more of them, and a comment mark after a value is part of it.
    const auto equals = raw.find('=');
    if (equals == std::string_view::npos) return {Line::Kind::NoSetting, {}, {}};
    Line setting{Line::Kind::Setting, trimmed(raw.substr(0, equals)), trimmed(raw.substr(equals + 1))};
    setting.valueStart = raw.find_first_not_of(kBlanks, equals + 1);
    if (setting.valueStart == std::string_view::npos) setting.valueStart = raw.size();
    setting.valueEnd = setting.valueStart + setting.value.size();
    return setting;
}

// The text's lines, each with its line feed when it has one.
std::vector<std::string_view> linesOf(std::string_view text) {
    // "a\nb" gives "a\n" and "b"; a final line feed adds no empty line. Joined again, the pieces
    // are the text byte for byte, which withChanges relies on.
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(at, next - at));
        at = next;
    }
    return lines;
}

std::string_view withoutLineFeed(std::string_view line) {
    return !line.empty() && line.back() == '\n' ? line.substr(0, line.size() - 1) : line;
}

bool parseFlag(std::string_view text, bool& value) {
    // The comma stores the value and then returns true; other words leave it alone.
    if (text == "true") return value = true, true;
    if (text == "false") return value = false, true;
    return false;
}

bool parseNumber(std::string_view text, int low, int high, int& value) {
    int read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    // The end test rejects trailing characters: "80x" stops at the x. A number too large for int
    // arrives as an error. value is set only on success, so the default that take put there stays.
    if (error != std::errc{} || end != text.data() + text.size() || read < low || read > high) return false;
    value = read;
    return true;
}

// Takes one key of a section; false when its value is not one it can hold.
// Each key is first set back to its default, which such a value leaves.
bool take(Settings& settings, std::string_view section, std::string_view key, std::string_view value) {
    const Settings defaults;
    if (section == "window") {
        // The assignment runs first and yields the field itself, which the parser fills by
        // reference. So a repeated key forgets its earlier value: volume=30 followed by
        // volume=loud ends at the default, not at 30.
        if (key == "fullscreen") return parseFlag(value, settings.fullscreen = defaults.fullscreen);
        if (key == "width") return parseNumber(value, 1, kLargestSize, settings.width = defaults.width);
        if (key == "height") return parseNumber(value, 1, kLargestSize, settings.height = defaults.height);
    } else if (section == "sound") {
        if (key == "volume") return parseNumber(value, 0, 100, settings.volume = defaults.volume);
        if (key == "mute") return parseFlag(value, settings.mute = defaults.mute);
    }
    return true;  // a key of another version: passed over
}

// The file's text; empty and why not, when it cannot be a settings file.
std::string readText(const fs::path& file, std::string& text) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // Only a plain file of a sensible size: a folder, a pipe or a huge file is no settings file.
    if (error || !fs::is_regular_file(status)) return "not a plain file";
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > kLargestFile) return "larger than a settings file can be";
    std::ifstream in(file, std::ios::binary);
    text.assign(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank after its size was taken ends early with eof set; that is accepted, and
    // the text is cut to the bytes that came.
    if (!in && !in.eof()) return "it cannot be read";
    text.resize(static_cast<std::size_t>(in.gcount()));
    return {};
}

// Other failures, such as a folder that may not be searched, give a different type, so the file
// goes on to readText and is reported, not taken as new.
bool missing(const fs::path& file) {
    std::error_code error;
    return fs::status(file, error).type() == fs::file_type::not_found;
}

}  // namespace

std::optional<fs::path> settingsFile() {
    const std::optional<fs::path> config = userFolder("XDG_CONFIG_HOME", ".config");
    if (!config) return std::nullopt;
    return *config / "bible-circuit" / "settings.ini";
}

SettingsRead parseSettings(std::string_view text) {
    SettingsRead read;
    Settings& settings = read.settings;
    // Empty before the first header and after a broken one. take knows no key there, so such
    // settings are passed over and cannot land in the section above.
    std::string_view section;
    bool sizeTold = false;  // a bad width or height was told already
    int number = 0;
    for (const std::string_view raw : linesOf(text)) {
        const std::string where = "line " + std::to_string(++number);
        const Line line = meaningOf(withoutLineFeed(raw));
        switch (line.kind) {
        case Line::Kind::Nothing: break;
        case Line::Kind::Section: section = line.name; break;
        case Line::Kind::BrokenSection:
            read.problems.push_back(where + " opens a section it does not close; the lines under it are passed over");
            section = {};
            break;
        case Line::Kind::NoSetting: read.problems.push_back(where + " is not KEY=VALUE; it is passed over"); break;
        case Line::Kind::Setting:
            if (!take(settings, section, line.name, line.value)) {
                read.problems.push_back(where + ": " + std::string(line.name) + " cannot be " + std::string(line.value) +
                                        "; the default is used");
                sizeTold = sizeTold || line.name == "width" || line.name == "height";
            }
            break;
        }
    }
    // A size needs both sides.
    if ((settings.width == 0) != (settings.height == 0)) {
        if (!sizeTold) read.problems.push_back("the window's width and height go together; the default size is used");
        settings.width = settings.height = 0;
    }
    return read;
}

SettingsRead readSettings(const fs::path& file) {
    if (missing(file)) return {};
    std::string text;
    const std::string problem = readText(file, text);
    if (!problem.empty()) return {{}, {problem + "; the defaults are used"}};
    return parseSettings(text);
}

std::string formatSettings(const Settings& settings) {
    std::ostringstream text;
    text << "# What the window of bible-circuit remembers between runs.\n"
         << "[window]\n"
         << "fullscreen=" << (settings.fullscreen ? "true" : "false") << '\n';
    // Zero means that no size is remembered, and take accepts sizes only from 1.
    if (settings.width > 0) text << "width=" << settings.width << "\nheight=" << settings.height << '\n';
    text << "[sound]\n"
         << "volume=" << settings.volume << '\n'
         << "mute=" << (settings.mute ? "true" : "false") << '\n';
    return text.str();
}

std::vector<SettingChange> settingChanges(const Settings& before, const Settings& after) {
    const auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    std::vector<SettingChange> changes;
    if (after.fullscreen != before.fullscreen) changes.push_back({"window", "fullscreen", flag(after.fullscreen)});
    // Both sides are listed even if one changed, because parseSettings drops a size that has only
    // one.
    if (after.width != before.width || after.height != before.height) {
        changes.push_back({"window", "width", std::to_string(after.width)});
        changes.push_back({"window", "height", std::to_string(after.height)});
    }
    if (after.volume != before.volume) changes.push_back({"sound", "volume", std::to_string(after.volume)});
    if (after.mute != before.mute) changes.push_back({"sound", "mute", flag(after.mute)});
    return changes;
}

std::string withChanges(std::string_view text, const std::vector<SettingChange>& changes) {
    std::vector<std::string> lines;
    for (const std::string_view line : linesOf(text)) lines.emplace_back(line);
    // New lines end as the file's first line does.
    const std::string lineEnd = !lines.empty() && lines.front().ends_with("\r\n") ? "\r\n" : "\n";
    // Without this, an added line would run on from an unfinished last line.
    if (!lines.empty() && !lines.back().ends_with('\n')) lines.back() += lineEnd;
    // Each change scans the lines afresh, since the one before may have moved them or added the
    // very section this one needs.
    for (const SettingChange& change : changes) {
        std::optional<std::size_t> keyLine;      // the key's line that counts
        std::optional<std::size_t> sectionEnd;   // the last header or setting of the section
        std::string_view section;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line line = meaningOf(withoutLineFeed(lines[i]));
            if (line.kind == Line::Kind::Section || line.kind == Line::Kind::BrokenSection) section = line.name;
            if (section != change.section || line.kind == Line::Kind::Nothing) continue;
            sectionEnd = i;
            // The scan goes on after a match: parseSettings lets the last such line win, even if
            // the section is opened twice, so that is the one to edit.
            if (line.kind == Line::Kind::Setting && line.name == change.key) keyLine = i;
        }
        const std::string setting = change.key + "=" + change.value + lineEnd;
        if (keyLine) {
            const Line line = meaningOf(withoutLineFeed(lines[*keyLine]));
            lines[*keyLine].replace(line.valueStart, line.valueEnd - line.valueStart, change.value);
        } else if (sectionEnd) {
            // With "[window]", "width=800", a blank line and "[sound]", a new fullscreen key finds
            // sectionEnd 1 and goes in at 2, before the blank line.
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd) + 1, setting);
        } else {
            lines.push_back("[" + change.section + "]" + lineEnd);
            lines.push_back(setting);
        }
    }
    std::string changed;
    for (const std::string& line : lines) changed += line;
    return changed;
}

std::string writeSettingChanges(const fs::path& file, const std::vector<SettingChange>& changes) {
    // Used only for a missing file, which then starts with the full default text; readText
    // replaces it otherwise, so an existing empty file gains just the changes.
    std::string text = formatSettings(Settings{});
    if (!missing(file)) {
        const std::string problem = readText(file, text);
        // Leaving here keeps a file that could not be read from being overwritten with defaults.
        if (!problem.empty()) return problem + "; it is left as it is";
    }
    std::error_code error;
    fs::create_directories(writtenTarget(file).parent_path(), error);
    if (error) return error.message();
    return writeWholeFile(file, withChanges(text, changes));
}

}  // namespace bc
