#include "platform/timing/random_generator.h"

#include <gtest/gtest.h>

#include <vector>

namespace bc {
namespace {

std::vector<float> firstValues(RandomGenerator& random, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(random.nextRandom());
    return values;
}

TEST(RandomGenerator, StartsFromSeed327680) {
    RandomGenerator random;
    EXPECT_EQ(random.seed(), 327680u);
    const std::vector<float> values = firstValues(random, 3);
    EXPECT_EQ(values[0], 11837123.0f / 16777216.0f);
    EXPECT_EQ(values[1], 8949370.0f / 16777216.0f);
    EXPECT_EQ(values[2], 9722709.0f / 16777216.0f);
    EXPECT_NEAR(values[0], 0.7055475, 5e-8);
    EXPECT_NEAR(values[1], 0.5334240, 5e-8);
    EXPECT_NEAR(values[2], 0.5795186, 5e-8);
    EXPECT_EQ(random.seed(), 9722709u);
}

// The start seed 327680 is 50000 in hexadecimal, with a low byte of 0, so nothing of it is left
// after the reseed. The draw then gives 0.764 * 6 = 4.58, cut to 4, plus 1: 5.
TEST(RandomGenerator, ReseedWithZeroClearsTheUpperBits) {
    RandomGenerator random;
    random.reseed(0);
    EXPECT_EQ(random.seed(), 0u);
    EXPECT_NEAR(random.nextRandom(), 0.7641413, 5e-8);
    random.reseed(0);
    EXPECT_EQ(random.randomWhole(6), 5.0f);
}

TEST(RandomGenerator, ReseedWithTenOClockTakesBothHighWordsOfTheDouble) {
    RandomGenerator random;
    random.reseed(36000.0f);  // w2 = 9400, w3 = 40E1 in hexadecimal
    // 9400 xor 40E1 is D4E1; above a low byte of 0 that makes D4E100, which is 13951232.
    EXPECT_EQ(random.seed(), 13951232u);
    const std::vector<float> values = firstValues(random, 3);
    EXPECT_NEAR(values[0], 0.0350916, 5e-8);
    EXPECT_NEAR(values[1], 0.2479168, 5e-8);
    EXPECT_NEAR(values[2], 0.3266652, 5e-8);
    random.reseed(36000.0f);
    EXPECT_EQ(random.randomWhole(6), 1.0f);
}

TEST(RandomGenerator, ReseedKeepsTheLowEightBits) {
    RandomGenerator random;
    // A draw comes first because the start seed's low byte is 0 and would not show whether it was
    // kept.
    random.nextRandom();  // seed 11837123 = B49EC3: low byte C3
    random.reseed(36000.0);
    EXPECT_EQ(random.seed(), 0xD4E1C3u);
}

TEST(RandomGenerator, NeverReturnsOneAndAWholeNumberNeverExceedsN) {
    // Walk the generator's whole period.
    RandomGenerator random;
    float largest = 0;
    for (int i = 0; i < (1 << 24); ++i) {
        const float value = random.nextRandom();
        ASSERT_LT(value, 1.0f);
        largest = std::max(largest, value);
    }
    EXPECT_EQ(random.seed(), 327680u);  // the period is the whole 2^24
    EXPECT_EQ(largest, 16777215.0f / 16777216.0f);
}

// The generator one draw before the seed becomes target (every seed comes once a period).
RandomGenerator oneDrawBefore(std::uint32_t target) {
    RandomGenerator before;
    RandomGenerator after = before;
    after.nextRandom();
    // Two copies walk forward one draw apart until the later one has the target seed. This can
    // take nearly 2^24 draws, and a target that never comes up would keep the loop running.
    while (after.seed() != target) {
        before = after;
        after.nextRandom();
    }
    return before;
}

TEST(RandomGenerator, RandomWholeFormsTheProductWithoutRoundingIt) {
    struct Case {
        std::uint32_t seed;
        float n;
        float whole;
    };
    // The last two are draws whose product, rounded to a float, would reach the next whole number.
    for (const Case c : {Case{16777215, 100, 100}, Case{13981013, 6, 5}, Case{2181038, 100, 13}}) {
        RandomGenerator random = oneDrawBefore(c.seed);
        // For seed 13981013 the product with 6 is 4.99999988, cut to 4, plus 1: 5. Rounded to a
        // float it would be 5.0 and give 6.
        EXPECT_EQ(random.randomWhole(c.n), c.whole) << c.seed;
    }
}

// A count that is not a whole number draws one more record than it counts;
// so does a count of nothing.
TEST(RandomGenerator, TheLargestWholeNumberIsTheLargestDrawsOwn) {
    const struct {
        float n;
        float largest;
    } cases[] = {{6, 6}, {100, 100}, {1, 1}, {0, 1}, {1.5f, 2}, {0.5f, 1}, {99.5f, 100}, {2.0000002f, 3},
                 {1.0000001f, 2}, {0.00001f, 1}};
    const RandomGenerator beforeLargestDraw = oneDrawBefore(16777215);
    for (const auto& c : cases) {
        EXPECT_EQ(RandomGenerator::largestWhole(c.n), c.largest) << c.n;
        RandomGenerator random = beforeLargestDraw;
        EXPECT_EQ(random.randomWhole(c.n), c.largest) << c.n;
    }
}

TEST(RandomGenerator, DieRollsStayBetweenOneAndSix) {
    RandomGenerator random;
    random.reseed(61234.56f);
    // Indexed by face, so entry 0 stays unused. The range checks below come before the count, so a
    // bad roll cannot index outside the array.
    int seen[7] = {};
    for (int i = 0; i < 6000; ++i) {
        const float roll = random.randomWhole(6);
        ASSERT_GE(roll, 1.0f);
        ASSERT_LE(roll, 6.0f);
        ASSERT_EQ(roll, static_cast<float>(static_cast<int>(roll)));
        ++seen[static_cast<int>(roll)];
    }
    for (int face = 1; face <= 6; ++face) EXPECT_GT(seen[face], 800) << face;
}

}  // namespace
}  // namespace bc
