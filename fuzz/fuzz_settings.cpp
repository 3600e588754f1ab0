// The window's settings file over arbitrary bytes: reading it never fails
// otherwise than with lines that each say, in one line, what was passed
// over; the settings it gives lie in their ranges; written out they read back
// the same; and a run's changes written into the text are what it reads
// back, whatever the text held around them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/settings.h"

namespace {

[[noreturn]] void breach(const char* what) {
    std::fprintf(stderr, "settings: %s\n", what);
    std::abort();
}

void checkRanges(const bc::Settings& settings) {
    if (settings.volume < 0 || settings.volume > 100) breach("a volume out of 0..100");
    if ((settings.width == 0) != (settings.height == 0)) breach("a window size with one side");
    if (settings.width < 0 || settings.height < 0) breach("a window size below 0");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bc::SettingsRead read = bc::parseSettings(text);
    for (const std::string& problem : read.problems) {
        if (problem.find('\n') != std::string::npos) breach("a problem told in more than one line");
    }
    checkRanges(read.settings);
    const bc::SettingsRead again = bc::parseSettings(bc::formatSettings(read.settings));
    if (!again.problems.empty()) breach("written settings read back damaged");
    if (!(again.settings == read.settings)) breach("written settings read back otherwise");
    // Every key a run can change, changed.
    const bc::Settings changed{!read.settings.fullscreen, read.settings.width == 900 ? 901 : 900, 700,
                               read.settings.volume == 30 ? 31 : 30, !read.settings.mute};
    const std::string written = bc::withChanges(text, bc::settingChanges(read.settings, changed));
    if (!(bc::parseSettings(written).settings == changed)) breach("changes written into the file read back otherwise");
    return 0;
}
