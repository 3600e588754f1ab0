// The whole-number functions the game applies to its reals.  The game keeps
// its numbers as single-precision reals; arithmetic runs in double (wider than
// any product the game forms) and is rounded to float when stored.
#pragma once

#include <cstdint>

namespace bc {

// The largest whole number not above x, still a real (rounds towards minus infinity).
double floorReal(double x);

// The nearest 16-bit whole number, a tie going to the even neighbour
// (2.5 -> 2, 3.5 -> 4).  Values outside -32768..32767 fail with "Overflow".
std::int16_t roundToInt(double x);

}  // namespace bc
