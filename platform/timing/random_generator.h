// The game's random generator: a 24-bit linear congruential generator.
#pragma once

#include <cstdint>

namespace bc {

class RandomGenerator {
public:
    // A real in [0, 1); advances the seed.
    float nextRandom();
    // Bits 8..23 of the seed from the double form of x (w2 XOR w3).
    void reseed(double x);
    // floorReal(nextRandom() * n) + 1, the product formed exactly.
    float randomWhole(float n);
    // The largest whole number randomWhole(n) gives, from the largest draw.
    static float largestWhole(float n);

    std::uint32_t seed() const { return seed_; }

private:
    std::uint32_t seed_ = 327680;
};

}  // namespace bc
