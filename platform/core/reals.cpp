#include "platform/core/reals.h"

#include <cmath>

#include "platform/core/errors.h"

namespace bc {

namespace {
// The place "Overflow" reports for a real too large for a whole number.
inline constexpr FailPlace kRoundOutOfRange{0x0C30, 0x0010};
}  // namespace

double floorReal(double x) { return std::floor(x); }

std::int16_t roundToInt(double x) {
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    const double rounded = std::nearbyint(x);
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) fail(ErrorCode::Overflow, kRoundOutOfRange);
    return static_cast<std::int16_t>(rounded);
}

}  // namespace bc
