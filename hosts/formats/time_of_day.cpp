/*
 * Converts between a time of day and its fixed eleven-character text; for fields within their
 * limits, what the formatter writes is read back to the same values.
 */
#include "hosts/formats/time_of_day.h"

#include <cstdio>

namespace bc {

std::optional<TimeOfDay> parseTimeOfDay(std::string_view text) {
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
    TimeOfDay time;
    int* parts[] = {&time.hours, &time.minutes, &time.seconds, &time.hundredths};
    const int limits[] = {23, 59, 59, 99};
    for (std::size_t i = 0; i < 4; ++i) {
        // Fields start three characters apart, so i = 2 reads text[6] and text[7]; the digits "07"
        // give 0 * 10 + 7 = 7.
        const char high = text[i * 3];
        const char low = text[i * 3 + 1];
        if (high < '0' || high > '9' || low < '0' || low > '9') return std::nullopt;
        *parts[i] = (high - '0') * 10 + (low - '0');
        if (*parts[i] > limits[i]) return std::nullopt;
    }
    return time;
}

std::string formatTimeOfDay(const TimeOfDay& time) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", time.hours, time.minutes, time.seconds,
                  time.hundredths);
    return text;
}

}  // namespace bc
