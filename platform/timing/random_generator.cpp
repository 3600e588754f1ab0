#include "platform/timing/random_generator.h"

#include <cstring>

#include "platform/core/reals.h"

namespace bc {

namespace {
constexpr std::uint64_t kMultiplier = 0xFD43FD;
constexpr std::uint64_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kSeedMask = 0xFFFFFF;  // the seed has 24 bits
constexpr float kSeedRange = 16777216.0f;      // 2^24

// floorReal(random * n) + 1.  The product stays in double: rounding it to
// float first could round the largest draw times n up to n itself.
float wholeFromDraw(float random, float n) {
    return static_cast<float>(floorReal(static_cast<double>(random) * n) + 1.0);
}

}  // namespace

float RandomGenerator::nextRandom() {
    seed_ = static_cast<std::uint32_t>((seed_ * kMultiplier + kIncrement) & kSeedMask);
    // Exact: a 24-bit whole number divided by a power of two fits a float.
    return static_cast<float>(seed_) / kSeedRange;
}

void RandomGenerator::reseed(double x) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof x);
    std::memcpy(&bits, &x, sizeof bits);  // std::bit_cast, which not every library has
    const auto w2 = static_cast<std::uint32_t>((bits >> 32) & 0xFFFF);
    const auto w3 = static_cast<std::uint32_t>(bits >> 48);
    seed_ = ((w2 ^ w3) << 8) | (seed_ & 0xFF);
}

float RandomGenerator::randomWhole(float n) { return wholeFromDraw(nextRandom(), n); }

float RandomGenerator::largestWhole(float n) {
    return wholeFromDraw(static_cast<float>(kSeedMask) / kSeedRange, n);
}

}  // namespace bc
