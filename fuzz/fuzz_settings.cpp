// The window's settings file over arbitrary bytes: reading it never fails
// otherwise than with one line that says where it is damaged, the settings
// it gives lie in their ranges, and written out they read back the same.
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
    const bc::SettingsRead read = bc::parseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.problem.find('\n') != std::string::npos) breach("a problem told in more than one line");
    checkRanges(read.settings);
    const bc::SettingsRead again = bc::parseSettings(bc::formatSettings(read.settings));
    if (!again.problem.empty()) breach("written settings read back damaged");
    if (!(again.settings == read.settings)) breach("written settings read back otherwise");
    return 0;
}
