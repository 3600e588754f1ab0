#include "hosts/headless/key_script.h"

#include <cmath>
#include <new>
#include <optional>
#include <string_view>

#include "hosts/formats/time_of_day.h"
#include "pc/code_page_437.h"
#include "pc/decimal_number.h"
#include "pc/key_names.h"

namespace bc {
namespace {

// A longer line is no script line: it would only be a text typed for ever
// (or the endless line of a device such as /dev/zero).
constexpr std::size_t kMaxLineBytes = 1 << 20;

// The waits of a script may add up to this much virtual time, far below what
// the clock's count of cycles holds, so that no deadline reckoned from the
// time reached can overflow it.
constexpr Cycles kMostScriptedTime = kNoDeadline / 4;

// The UTF-8 byte-order mark that some editors write at the start of a text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// "64 MB", or the bytes themselves for a size of no whole number of megabytes.
std::string sizeName(std::size_t bytes) {
    if (bytes % (1 << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

// Reads the lines of a script from a stream, counting its bytes.
class LineInput {
public:
    LineInput(std::istream& in, std::size_t mostBytes) : in_(in), mostBytes_(mostBytes) {}

    // The next line without its end; false at the end of the input.  A line
    // longer than kMaxLineBytes, or one that takes the script beyond its
    // most bytes, is refused.
    bool readLine(std::string& text, int lineNumber) {
        text.clear();
        std::streambuf* buffer = in_.rdbuf();
        for (;;) {
            const int c = buffer->sbumpc();
            if (c == std::char_traits<char>::eof()) {
                in_.setstate(std::ios::eofbit);
                return !text.empty();
            }
            if (++bytes_ > mostBytes_) {
                throw ScriptError(lineNumber, "the script is longer than " + sizeName(mostBytes_));
            }
            if (c == '\n') return true;
            if (text.size() == kMaxLineBytes) throw ScriptError(lineNumber, "a line longer than 1 MB");
            text.push_back(static_cast<char>(c));
        }
    }

private:
    std::istream& in_;
    std::size_t mostBytes_;
    std::size_t bytes_ = 0;
};

// The longest snapshot name: a file name holds 255 bytes, and the longest
// ending a snapshot file gets is ".attr".
constexpr std::size_t kMaxSnapNameBytes = 255 - 5;

// Snapshot names become file names: keep them to one plain path component
// that the file system can hold.
bool isSafeSnapName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxSnapNameBytes) return false;
    for (unsigned char c : name) {
        if (c < 32 || c == '/' || c == '\\' || c == 127) return false;
    }
    return true;
}

std::optional<Cycles> parseSeconds(std::string_view text) {
    if (text.empty() || text.size() > 32) return std::nullopt;
    for (char c : text) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.')) return std::nullopt;
    }
    const std::optional<DecimalNumber> seconds = parseDecimalNumber(text);
    if (!seconds || seconds->outOfRange || seconds->value > 1e9) return std::nullopt;
    return static_cast<Cycles>(std::llround(seconds->value * static_cast<double>(kCyclesPerSecond)));
}

// One UTF-8 sequence from text at `at`, which moves past it.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next >> 6) != 2) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    at += length;
    return c;
}

// The name a typed character is traced under: as a script would press it.
std::string typedKeyName(std::string_view utf8) {
    if (utf8 == " ") return "Space";
    return std::string(utf8);
}

// The command of one line, or nothing for a blank line or a comment; throws
// ScriptError when the line cannot be understood.
std::optional<ScriptCommand> parseLine(std::string_view text, KeyScript::Commands::Reading& reading) {
    const int line = ++reading.line;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos || text[first] == '#') return std::nullopt;
    std::string_view rest = text.substr(first);
    const auto blank = rest.find(' ');
    const std::string_view verb = rest.substr(0, blank);
    const std::string_view argument = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    ScriptCommand command;
    command.line = line;
    if (verb == "type") {
        if (blank == std::string_view::npos) throw ScriptError(line, "type needs a text");
        command.kind = ScriptCommand::Kind::Type;
        command.name = std::string(argument);
        // Every character is checked now, so that a bad one is refused
        // before the game starts.
        TypedKeys keys(command.name, line);
        KeyPress press;
        std::string keyName;
        while (keys(press, keyName)) {
        }
        reading.commandSeen = true;
        return command;
    }
    // The other commands take one word; trailing blanks are forgiven.
    const std::string_view word = argument.substr(0, argument.find_last_not_of(" \t") + 1);
    if (verb == "key") {
        const auto press = keyPressFromName(word);
        if (!press) throw ScriptError(line, "unknown key name \"" + std::string(word) + "\"");
        command.kind = ScriptCommand::Kind::Press;
        command.press = *press;
        command.name = std::string(word);
    } else if (verb == "wait") {
        const auto duration = parseSeconds(word);
        if (!duration) throw ScriptError(line, "wait needs a number of seconds");
        if (*duration > kMostScriptedTime - reading.scriptedTime)
            throw ScriptError(line, "the waits add up to more time than the clock holds");
        reading.scriptedTime += *duration;
        command.kind = ScriptCommand::Kind::Wait;
        command.duration = *duration;
    } else if (verb == "snap") {
        if (!isSafeSnapName(word)) throw ScriptError(line, "snap needs a plain file name of at most 250 bytes");
        command.kind = ScriptCommand::Kind::Snap;
        command.name = std::string(word);
    } else if (verb == "time-of-day") {
        if (reading.commandSeen) throw ScriptError(line, "time-of-day must be the first command");
        const auto start = parseTimeOfDay(word);
        if (!start) throw ScriptError(line, "time-of-day needs HH:MM:SS.CC");
        command.kind = ScriptCommand::Kind::StartTime;
        command.startTime = *start;
    } else {
        throw ScriptError(line, "unknown command \"" + std::string(verb) + "\"");
    }
    reading.commandSeen = true;
    return command;
}

}  // namespace

bool TypedKeys::operator()(KeyPress& press, std::string& keyName) {
    if (at_ == text_.size()) return false;
    const std::size_t start = at_;
    const auto decoded = decodeUtf8(text_, at_);
    if (!decoded) throw ScriptError(line_, "text is not valid UTF-8");
    const auto code = unicodeToCp437(*decoded);
    // Codes 1..31 show as pictures, but typed they would be control keys
    // (the heart is Ctrl+C): key lines press those.
    if (!code || *code < 32) throw ScriptError(line_, "a character the keyboard cannot type");
    press = KeyPress{KeyPress::Kind::Character, *code, false};
    keyName = typedKeyName(std::string_view(text_).substr(start, at_ - start));
    return true;
}

KeyScript::KeyScript(std::istream& in, std::size_t mostBytes) {
    LineInput input(in, mostBytes);
    Commands::Reading reading;
    std::string line;
    try {
        while (input.readLine(line, reading.line + 1)) {
            if (reading.line == 0 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
            const bool first = !reading.commandSeen;
            const std::optional<ScriptCommand> command = parseLine(line, reading);
            if (first && command && command->kind == ScriptCommand::Kind::StartTime) startTime_ = command->startTime;
            text_ += line;
            text_ += '\n';
        }
    } catch (const std::bad_alloc&) {
        // Under a memory limit, a script far below its most bytes may not fit.
        throw ScriptError(reading.line + 1, "the script does not fit in the memory there is");
    }
}

bool KeyScript::Commands::next(ScriptCommand& command) {
    while (at_ < text_.size()) {
        const std::size_t end = text_.find('\n', at_);
        const std::string_view line = text_.substr(at_, end - at_);
        at_ = end + 1;
        // The script was checked when it was read: every line parses again.
        if (std::optional<ScriptCommand> parsed = parseLine(line, reading_)) {
            command = std::move(*parsed);
            return true;
        }
    }
    return false;
}

std::vector<ScriptCommand> readKeyScript(std::istream& in) {
    const KeyScript script(in);
    KeyScript::Commands commands(script);
    std::vector<ScriptCommand> all;
    for (ScriptCommand command; commands.next(command);) all.push_back(std::move(command));
    return all;
}

}  // namespace bc
