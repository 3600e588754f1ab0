// The local time of day as the command line and scripts write it: HH:MM:SS.CC.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/host.h"

namespace bc {

// Exactly HH:MM:SS.CC, two digits each; nullopt when malformed or out of range.
std::optional<TimeOfDay> parseTimeOfDay(std::string_view text);

std::string formatTimeOfDay(const TimeOfDay& time);

}  // namespace bc
