// The answer key rule as the tests write it, apart from the game's own: the
// key that picks the right answer (field 2) under each rotation 1..3, and
// one that picks another field.
#pragma once

#include <string>

namespace bc::test {

inline std::string rightKeyOf(int rotation) { return rotation == 1 ? "A" : rotation == 2 ? "C" : "B"; }
inline std::string wrongKeyOf(int rotation) { return rotation == 1 ? "B" : "A"; }

}  // namespace bc::test
