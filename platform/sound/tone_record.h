// One entry of the tone queue.
#pragma once

#include <cstdint>

namespace bc {

struct ToneRecord {
    bool counted = true;         // a tone or rest a caller waits for; false for a note's closing gap
    std::uint16_t durationBaseTicks = 0;
    std::uint16_t divisor = 0;   // 1,193,182 / divisor Hz; 0 for a silent record

    friend bool operator==(const ToneRecord&, const ToneRecord&) = default;
};

}  // namespace bc
