#include "hosts/formats/trace_line.h"

#include <cstdio>

namespace bc {

std::string traceLine(Cycles time, std::string_view event, std::string_view fields) {
    // Whole microseconds, rounded down, keep the text exact and repeatable.
    const auto micros = static_cast<long long>((static_cast<__int128>(time) * 1'000'000) / kCyclesPerSecond);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%lld.%03lld", micros / 1000, micros % 1000);
    std::string line = stamp;
    line += ' ';
    line += event;
    if (!fields.empty()) {
        line += ' ';
        line += fields;
    }
    return line;
}

}  // namespace bc
