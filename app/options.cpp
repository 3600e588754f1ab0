#include "app/options.h"

#include <charconv>
#include <cstdio>

namespace bc {

const char* const kUsage =
    "Usage: bible-circuit [OPTION]...\n"
    "       bible-circuit --headless --script FILE [OPTION]...\n"
    "       bible-circuit --check-questions FILE [COUNT]\n"
    "\n"
    "A two-player board game of Bible questions.\n"
    "\n"
    "Window:\n"
    "  --scale N                initial window size, N times the picture (1..8)\n"
    "  --fullscreen             start in fullscreen (Alt+Enter toggles)\n"
    "  --mute                   no sound\n"
    "  --volume N               sound volume 0..100 (default 60)\n"
    "Headless (no window, no sound device, virtual time):\n"
    "  --headless               play from a key script\n"
    "  --script FILE            the key script; - reads standard input\n"
    "  --snap-dir DIR           where snap writes its files (default .)\n"
    "  --audio-out FILE         write what the speaker plays as a WAV file\n"
    "Every mode:\n"
    "  --time-of-day HH:MM:SS.CC  the local time of day at start\n"
    "  --trace FILE             write the event trace\n"
    "  --data-dir DIR           where the game's pictures, screens and questions are\n"
    "  --drive-c DIR            the folder that drive C: stands for\n"
    "  --check-questions FILE [COUNT]  check a question file: what the game would read,\n"
    "                           and warnings (status 0 clean, 1 warnings, 2 an error)\n"
    "  --help                   show this help\n"
    "  --version                show the version\n";

namespace {

bool parseWhole(const std::string& text, int low, int high, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

std::optional<TimeOfDay> parseTimeOfDay(const std::string& text) {
    // Exactly HH:MM:SS.CC, two digits each.
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
    TimeOfDay time;
    int* parts[] = {&time.hours, &time.minutes, &time.seconds, &time.hundredths};
    const int limits[] = {23, 59, 59, 99};
    for (int i = 0; i < 4; ++i) {
        const std::string two = text.substr(static_cast<std::size_t>(i) * 3, 2);
        if (!std::isdigit(static_cast<unsigned char>(two[0])) ||
            !std::isdigit(static_cast<unsigned char>(two[1])) ||
            !parseWhole(two, 0, limits[i], *parts[i])) {
            return std::nullopt;
        }
    }
    return time;
}

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw UsageError("option " + option + " needs a value");
            return arguments[++i];
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--script") {
            options.script = value();
        } else if (option == "--time-of-day") {
            options.timeOfDay = parseTimeOfDay(value());
            if (!options.timeOfDay) throw UsageError("--time-of-day needs HH:MM:SS.CC");
        } else if (option == "--trace") {
            options.trace = value();
        } else if (option == "--snap-dir") {
            options.snapDir = value();
        } else if (option == "--audio-out") {
            options.audioOut = value();
        } else if (option == "--data-dir") {
            options.dataDir = value();
        } else if (option == "--drive-c") {
            options.driveC = value();
        } else if (option == "--scale") {
            if (!parseWhole(value(), 1, 8, options.scale)) throw UsageError("--scale needs a number 1..8");
        } else if (option == "--fullscreen") {
            options.fullscreen = true;
        } else if (option == "--mute") {
            options.mute = true;
        } else if (option == "--volume") {
            if (!parseWhole(value(), 0, 100, options.volume)) throw UsageError("--volume needs a number 0..100");
        } else if (option == "--check-questions") {
            options.checkQuestionsFile = value();
            if (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0) {
                options.checkQuestionsCount = arguments[++i];
            }
        } else if (option == "--help") {
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    if (options.headless && options.script.empty()) throw UsageError("--headless needs --script FILE");
    if (!options.headless && !options.script.empty()) throw UsageError("--script needs --headless");
    return options;
}

}  // namespace bc
