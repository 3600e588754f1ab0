// One line of the event trace: the time in milliseconds with three decimals,
// the event word and its fields.
#pragma once

#include <string>
#include <string_view>

#include "host/host.h"

namespace bc {

std::string traceLine(Cycles time, std::string_view event, std::string_view fields);

}  // namespace bc
