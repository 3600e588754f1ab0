/*
 * Turns the command line into an Options value and builds the help text, both from one table of
 * rows. parseOptions makes getopt_long's tables from the rows, maps each code it returns back to
 * its row and lets that row's apply function store the value. Words left over are then taken as
 * operands or refused, and last come the rules between options, which need the complete command
 * line. usageText walks the same rows in order, so a row's place in the table is also its place in
 * the help.
 */
#include "app/options.h"

#include <getopt.h>

#include <charconv>
#include <sstream>

namespace bc {

namespace {

// True only when the whole of text is a number in low..high. from_chars stops at the first
// character that does not fit and skips no leading space or plus sign, so "8x" leaves end before
// the x and fails, as do "+8", an empty text and a number too large for int. value may have been
// written even when the result is false.
bool parseWhole(const std::string& text, int low, int high, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= low && value <= high;
}

int wholeValue(const std::string& option, const std::string& text, int low, int high) {
    int value = 0;
    if (!parseWhole(text, low, high, value)) {
        throw UsageError("--" + option + " needs a number " + std::to_string(low) + ".." + std::to_string(high) +
                         ", not '" + text + "'");
    }
    return value;
}

// One command-line option: adding an option is adding a row to kOptionTable.
struct OptionRow {
    const char* group;      // the heading it is listed under in the help text
    const char* name;       // the long form, without "--"
    char shortName;         // '\0' when there is only the long form
    const char* valueName;  // nullptr when the option takes no value
    // Called with an empty value for an option that takes none. It is a plain function pointer, so
    // a row's lambda can capture nothing and names its own option in messages.
    void (*apply)(Options& options, const std::string& value);
    const char* help;       // lines after the first are indented under it
};

// Rows of one group must stand together, since usageText prints a heading whenever the group
// changes. Their codes are worked out from their position and not kept between calls, so rows may
// otherwise move.
const OptionRow kOptionTable[] = {
    {"Window", "scale", '\0', "N",
     [](Options& o, const std::string& v) { o.scale = wholeValue("scale", v, 2, 8); },
     "initial window size, N times the picture (2..8)"},
    {"Window", "fullscreen", '\0', nullptr, [](Options& o, const std::string&) { o.fullscreen = true; },
     "start in fullscreen (Alt+Enter toggles)"},
    {"Window", "windowed", '\0', nullptr, [](Options& o, const std::string&) { o.fullscreen = false; },
     "start in a window, whatever was remembered"},
    {"Window", "mute", '\0', nullptr, [](Options& o, const std::string&) { o.mute = true; },
     "no sound (Alt+M toggles)"},
    {"Window", "volume", '\0', "N",
     [](Options& o, const std::string& v) { o.volume = wholeValue("volume", v, 0, 100); },
     "sound volume 0..100 (default 60)\n"
     "(these override, for one run, what the window\n"
     "remembers in ~/.config/bible-circuit/settings.ini)"},
    {"Window", "no-record", '\0', nullptr, [](Options& o, const std::string&) { o.noRecord = true; },
     "keep no last-game.keys of this run"},
    {"Headless (no window, no sound device, virtual time)", "headless", '\0', nullptr,
     [](Options& o, const std::string&) { o.headless = true; }, "play from a key script"},
    {"Headless (no window, no sound device, virtual time)", "script", '\0', "FILE",
     [](Options& o, const std::string& v) { o.script = v; }, "the key script; - reads standard input"},
    {"Headless (no window, no sound device, virtual time)", "snap-dir", '\0', "DIR",
     [](Options& o, const std::string& v) { o.snapDir = v; }, "where snap writes its files (default .)"},
    {"Headless (no window, no sound device, virtual time)", "audio-out", '\0', "FILE",
     [](Options& o, const std::string& v) { o.audioOut = v; }, "write what the speaker plays as a WAV file"},
    {"Every mode", "time-of-day", '\0', "HH:MM:SS.CC",
     [](Options& o, const std::string& v) {
         o.timeOfDay = parseTimeOfDay(v);
         // nullopt in Options means that the option was not given, so a text that does not parse
         // has to be refused here or it would pass for that.
         if (!o.timeOfDay) throw UsageError("--time-of-day needs HH:MM:SS.CC, not '" + v + "'");
     },
     "the local time of day at start"},
    {"Every mode", "trace", '\0', "FILE", [](Options& o, const std::string& v) { o.trace = v; },
     "write the event trace"},
    {"Every mode", "record", '\0', "FILE", [](Options& o, const std::string& v) { o.record = v; },
     "write the run as a script that replays it exactly"},
    {"Every mode", "replay", '\0', "FILE", [](Options& o, const std::string& v) { o.replay = v; },
     "play a recorded script (in the window: in real\ntime, for watching)"},
    {"Every mode", "data-dir", '\0', "DIR", [](Options& o, const std::string& v) { o.dataDir = v; },
     "the folder of the game's own files"},
    {"Every mode", "drive-c", '\0', "DIR", [](Options& o, const std::string& v) { o.driveC = v; },
     "the folder that drive C: stands for"},
    {"Question files", "check-questions", '\0', "FILE",
     [](Options& o, const std::string& v) { o.checkQuestionsFile = v; },
     "check a question file: what the game would read,\n"
     "then warnings (status 0 clean, 1 warnings, 2 an\n"
     "error); a COUNT is read as the count prompt would"},
    {"Question files", "convert-questions", '\0', "IN",
     [](Options& o, const std::string& v) { o.convertQuestionsFrom = v; },
     "turn the question list IN (a question and its three\n"
     "answers a line, from any editor) into the question\n"
     "file OUT, which the game reads exactly as written"},
    {"Other", "help", 'h', nullptr, [](Options& o, const std::string&) { o.help = true; }, "show this help"},
    {"Other", "version", 'V', nullptr, [](Options& o, const std::string&) { o.version = true; },
     "show the version"},
};

constexpr int kOptionCount = static_cast<int>(std::size(kOptionTable));

// getopt_long's code for row i: its short letter, or a number past every byte.
int codeOf(int row) {
    const char shortName = kOptionTable[row].shortName;
    // The help row gives 104, the code of 'h', and the mute row, at index 3, gives 259. Through
    // unsigned char a letter stays within 0..255, so it cannot equal the number of a row without
    // one.
    return shortName != '\0' ? static_cast<unsigned char>(shortName) : 256 + row;
}

const OptionRow* rowOfCode(int code) {
    for (int row = 0; row < kOptionCount; ++row) {
        if (codeOf(row) == code) return &kOptionTable[row];
    }
    return nullptr;
}

std::string displayName(const OptionRow& row) { return std::string("--") + row.name; }

}  // namespace

std::string usageText() {
    std::ostringstream text;
    text << "Usage: bible-circuit [OPTION]...\n"
            "       bible-circuit --headless --script=FILE [OPTION]...\n"
            "       bible-circuit [--headless] --replay=FILE [OPTION]...\n"
            "       bible-circuit --check-questions=FILE [COUNT]\n"
            "       bible-circuit --convert-questions=IN OUT\n"
            "\n"
            "A two-player board game of Bible questions.\n";
    constexpr std::size_t kHelpColumn = 28;
    const char* group = nullptr;
    for (const OptionRow& row : kOptionTable) {
        // Compared as text, because equal string literals need not share one address.
        if (group == nullptr || std::string(group) != row.group) {
            group = row.group;
            text << '\n' << group << ":\n";
        }
        std::string left = row.shortName != '\0' ? std::string("  -") + row.shortName + ", " : "      ";
        left += displayName(row);
        if (row.valueName) left += std::string("=") + row.valueName;
        // At least two spaces separate an option from its help. With its indent, --scale=N is 15
        // characters long and gets 13 spaces; --convert-questions=IN is 28 long, so its help
        // starts on the next line, at the same column.
        left += left.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - left.size(), ' ')
                                               : "\n" + std::string(kHelpColumn, ' ');
        std::istringstream lines(row.help);
        std::string line;
        for (bool first = true; std::getline(lines, line); first = false) {
            text << (first ? left : std::string(kHelpColumn, ' ')) << line << '\n';
        }
    }
    text << "\n"
            "Keys of the window: Alt+Enter fullscreen on and off, Alt+M sound off and on,\n"
            "PrintScreen or Alt+S a screenshot.\n";
    return text.str();
}

Options parseOptions(const std::vector<std::string>& arguments) {
    std::vector<option> longOptions;
    // A leading ':' lets a missing value be told from an unknown option.
    std::string shortOptions = ":";
    for (int row = 0; row < kOptionCount; ++row) {
        const OptionRow& entry = kOptionTable[row];
        longOptions.push_back({entry.name, entry.valueName ? required_argument : no_argument, nullptr, codeOf(row)});
        // With the table above this builds ":hV"; a letter whose option takes a value would be
        // followed by a colon.
        if (entry.shortName != '\0') {
            shortOptions += entry.shortName;
            if (entry.valueName) shortOptions += ':';
        }
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    // getopt_long reorders the pointers it is given, so it gets copies.
    std::vector<std::string> words{"bible-circuit"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of words, so words must not grow or change until
    // parsing is over.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    Options options;
    optind = 0;  // start afresh: every call parses a new command line
    opterr = 0;  // the messages are ours, one line each
    for (;;) {
        const int code = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
        if (code == -1) break;
        // The word just scanned: after a long option, optind already stands one past it.
        const std::string given = argv[optind - 1];
        if (code == ':') {
            const OptionRow* row = rowOfCode(optopt);
            throw UsageError("option '" + (row ? displayName(*row) : given) + "' needs a value");
        }
        if (code == '?') {
            // optopt names a known option given a value it does not take; 0 an unknown long option.
            const OptionRow* row = optopt != 0 ? rowOfCode(optopt) : nullptr;
            if (row) throw UsageError("option '" + displayName(*row) + "' takes no value");
            if (optopt != 0) throw UsageError(std::string("unknown option '-") + static_cast<char>(optopt) + "'");
            throw UsageError("unknown or ambiguous option '" + given + "'");
        }
        // Options are applied in the order given, so the last of --fullscreen and --windowed wins.
        // The lookup finds a row, because ':' and '?' have been dealt with above and the other
        // codes come from the table.
        rowOfCode(code)->apply(options, optarg ? optarg : "");
    }
    // By now getopt_long has moved the words that are not options behind the options, so they run
    // from optind to the end.
    const std::vector<std::string> operands(argv.begin() + optind, argv.begin() + argc);

    // OUT and COUNT are not options but operands beside --convert-questions and --check-questions.
    // Given --check-questions and two operands, such as 5 and 6, the last branch refuses the
    // command line and names 6.
    if (options.convertQuestionsFrom) {
        if (operands.empty()) throw UsageError("--convert-questions needs the file to write after IN");
        options.convertQuestionsTo = operands.front();
        if (operands.size() > 1) throw UsageError("unexpected argument '" + operands.back() + "'");
    } else if (options.checkQuestionsFile && operands.size() == 1) {
        options.checkQuestionsCount = operands.front();
    } else if (!operands.empty()) {
        throw UsageError("unexpected argument '" + operands.back() + "'");
    }
    // This has to be tested before the next line copies the replay's name into script, or every
    // headless replay would be refused. After the copy, the two tests that follow need to look at
    // script alone; a replay without --headless leaves it empty and passes both.
    if (options.replay && !options.script.empty()) throw UsageError("--script and --replay exclude each other");
    if (options.headless && options.replay) options.script = *options.replay;
    if (options.headless && options.script.empty()) throw UsageError("--headless needs --script=FILE");
    if (!options.headless && !options.script.empty()) throw UsageError("--script needs --headless");
    // The window plays its sound on the sound device only.
    if (!options.headless && options.audioOut) throw UsageError("--audio-out needs --headless");
    return options;
}

}  // namespace bc
