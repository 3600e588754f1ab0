/*
 * Texts go through parseDecimalNumber, and its result is compared exactly, with no tolerance,
 * because the reader has to round correctly to the last bit. The parameterised suites check the
 * double and its out-of-range flag, a separate table checks the float, and the last suite checks
 * that malformed text yields an empty optional.
 */
#include "pc/decimal_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace bc {
namespace {

struct DecimalCase {
    const char* text;
    double value;
    bool outOfRange;
};

class DecimalNumberRead : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalNumberRead, GivesTheNearestDouble) {
    const DecimalCase& c = GetParam();
    const std::optional<DecimalNumber> number = parseDecimalNumber(c.text);
    // Assert rather than expect: the lines below dereference the optional, which is undefined
    // behaviour when it is empty.
    ASSERT_TRUE(number.has_value()) << c.text;
    EXPECT_EQ(number->value, c.value) << c.text;
    EXPECT_EQ(number->outOfRange, c.outOfRange) << c.text;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Digits may be missing on one side of the point, as in "1." and ".5". A zero stays in range
// whatever its exponent, so "0e999999" gives 0 with the flag clear.
INSTANTIATE_TEST_SUITE_P(Forms, DecimalNumberRead, testing::Values(
    DecimalCase{"0", 0, false},
    DecimalCase{"000.000", 0, false},
    DecimalCase{"0e999999", 0, false},
    DecimalCase{"7", 7, false},
    DecimalCase{"1.", 1, false},
    DecimalCase{".5", 0.5, false},
    DecimalCase{"0.1", 0.1, false},
    DecimalCase{"1e3", 1000, false},
    DecimalCase{"1E+3", 1000, false},
    DecimalCase{"2.5e-1", 0.25, false},
    DecimalCase{"36000.50", 36000.5, false}));

// 9007199254740993 is 2^53 + 1, where neighbouring doubles are 2 apart, so it ties between 2^53
// and 2^53 + 2 and goes to 2^53.
INSTANTIATE_TEST_SUITE_P(Rounding, DecimalNumberRead, testing::Values(
    // Halfway between two doubles: to the even one.
    DecimalCase{"9007199254740993", 9007199254740992.0, false},
    DecimalCase{"1.7976931348623157e308", DBL_MAX, false},
    // The smallest subnormal is still a number.
    DecimalCase{"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min(), false}));

// The flag tells an underflow from a true zero: "0.0001e-330" is 1e-334, far below the smallest
// subnormal, so it gives 0 with the flag set. At the other end 1.8e308 lies just above DBL_MAX and
// becomes infinity.
INSTANTIATE_TEST_SUITE_P(OutOfRange, DecimalNumberRead, testing::Values(
    DecimalCase{"1e400", kInfinity, true},
    DecimalCase{"1.8e308", kInfinity, true},
    DecimalCase{"1e-400", 0, true},
    DecimalCase{"0.0001e-330", 0, true}));

// Rounded once from the digits: a number just past the midpoint of two floats
// goes up, though the double nearest to it is the midpoint itself.
TEST(DecimalNumberSingle, IsTheNearestFloatToTheDigits) {
    // Floats near 2^24 are 2 apart, so 16777217 ties and goes to the even 16777216. The tiny
    // fraction in the next case breaks the tie upwards to 16777218, yet a double drops that
    // fraction, so narrowing the double would give 16777216.
    const struct {
        const char* text;
        float single;
    } cases[] = {
        {"0.1", 0.1f},
        {"16777217", 16777216.0f},
        {"16777217.000000000000000001", 16777218.0f},
        {"1.000000059604644775390625", 1.0f},
        {"1.000000059604644775390626", 1.00000012f},
        {"3.4028235e38", FLT_MAX},
        {"3.5e38", std::numeric_limits<float>::infinity()},
        {"1e-50", 0.0f},
    };
    for (const auto& c : cases) {
        const std::optional<DecimalNumber> number = parseDecimalNumber(c.text);
        ASSERT_TRUE(number.has_value()) << c.text;
        EXPECT_EQ(number->single, c.single) << c.text;
    }
}

class DecimalNumberRefused : public testing::TestWithParam<const char*> {};

TEST_P(DecimalNumberRefused, GivesNothing) { EXPECT_FALSE(parseDecimalNumber(GetParam()).has_value()); }

// The whole text must be a number: blanks at either end or trailing characters refuse it. A sign
// is accepted in the exponent but not in front, and a lone point or an exponent without digits is
// no number.
INSTANTIATE_TEST_SUITE_P(NotTheForm, DecimalNumberRefused, testing::Values(
    "", ".", "..", "1.2.3", "e3", "1e", "1e+", "1e-", "1e3.5", " 1", "1 ", "+1", "-1", "1,5",
    "0x10", "inf", "nan", "1e3e3"));

}  // namespace
}  // namespace bc
