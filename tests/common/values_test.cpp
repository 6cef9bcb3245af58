/*
 * Tests the numeric helpers. It covers rounding half away from zero to int32 with saturation and
 * NaN mapped to 0, rounding to decimals, conversion of millimetres to and from tenths, comparisons
 * with a 0.01 tolerance, a bit test counted from 1, and lenient parsing of text to numbers with
 * space removal.
 */
#include "common/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dvk {
namespace {

// Ties go away from zero: 2.5 gives 3 and -2.5 gives -3. Results beyond int32 are clamped to its
// limits, and NaN gives 0.
TEST(Values, RoundHalfAway) {
    struct Case {
        double x;
        int32_t expected;
    } cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {0.49, 0},
        {-0.5, -1},
        {0, 0},
        {0.49999999999999994, 0},  // x + 0.5 is exactly 1 in double, not in extended
        {1e12, std::numeric_limits<int32_t>::max()},  // saturates instead of wrapping
        {-1e12, std::numeric_limits<int32_t>::min()},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfAway(c.x), c.expected) << c.x;
}

TEST(Values, RoundsToDecimals) {
    struct Case {
        double x;
        int n;
        double expected;
    } cases[] = {
        {1.25, 1, 1.3},
        {-1.25, 1, -1.3},
        {1234.5, -2, 1200},
        {1250, -2, 1300},
        {566.66666666666663, 8, 566.66666667},
        {0.125, 2, 0.13},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundDecimals(c.x, c.n), c.expected) << c.x;

    EXPECT_DOUBLE_EQ(RoundTo1(12.25), 12.3);
    EXPECT_DOUBLE_EQ(RoundTo1(-12.25), -12.3);
    EXPECT_DOUBLE_EQ(RoundTo1(7), 7);
    double x = 1.23456;
    // RoundTo4InPlace both returns the rounded value and writes it back into its argument, as the
    // next line checks.
    EXPECT_DOUBLE_EQ(RoundTo4InPlace(x), 1.2346);
    EXPECT_DOUBLE_EQ(x, 1.2346);
    double big = 123456789.00006;  // the whole part is kept exactly
    EXPECT_DOUBLE_EQ(RoundTo4InPlace(big), 123456789.0001);
}

TEST(Values, ConvertsMillimetresAndTenthsOnTheFloatTheCallerHolds) {
    struct Case {
        float mm;
        int32_t tenths;
    } cases[] = {
        {12.35f, 124},  // the float nearest 12.35 lies slightly above it
        {12.25f, 123},  // exact in float: the tie goes away from zero
        {-12.25f, -123},
        {0.04f, 0},
    };
    // ToTenths scales by 10 and rounds half away from zero: 12.25f becomes 122.5 and then 123. A
    // value under half a tenth, such as 0.04f, gives 0.
    for (const auto& c : cases) EXPECT_EQ(ToTenths(c.mm), c.tenths) << c.mm;
    EXPECT_EQ(ToTenthsF(12.35f), 123.5f);
    EXPECT_EQ(FromTenthsF(1235.0f), 123.5f);
    // FromTenths divides by 10 and rounds the same way, so 1235 gives 123.5 and then 124. The F
    // variants keep the fraction instead.
    EXPECT_EQ(FromTenths(1235.0f), 124);
    EXPECT_EQ(FromTenths(-1235.0f), -124);
    EXPECT_EQ(PointToTenths({12.35f, -0.25f}), (PointTenths{124, -3}));
}

TEST(Values, ComparesWithAToleranceOfOneHundredth) {
    // A difference of 0.005 lies inside the tolerance and is not less, while differences of 0.01
    // and 0.02 are.
    EXPECT_FALSE(IsLessTol(1.0, 1.005));
    EXPECT_TRUE(IsLessTol(1.0, 1.02));
    EXPECT_TRUE(IsLessTol(1.0, 1.01));
    EXPECT_FALSE(IsLessTol(1.02, 1.0));
    EXPECT_TRUE(IsGreaterTol(1.02, 1.0));
    EXPECT_FALSE(IsGreaterTol(1.005, 1.0));
}

TEST(Values, BitIsSetCountsFromOne) {
    // Position n tests mask bit n-1, so positions 1 and 3 of 0b101 are set.
    EXPECT_TRUE(BitIsSet(0b101, 1));
    EXPECT_FALSE(BitIsSet(0b101, 2));
    EXPECT_TRUE(BitIsSet(0b101, 3));
    EXPECT_TRUE(BitIsSet(0x80000000u, 32));
    // Positions outside 1 to 32 are reported as not set, even on an all-ones mask.
    EXPECT_FALSE(BitIsSet(0xFFFFFFFFu, 0));
    EXPECT_FALSE(BitIsSet(0xFFFFFFFFu, 33));
}

TEST(Values, LenientTextsToNumbers) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"42", 42}, {" -17 ", -17}, {"+5", 5},  {"", 0},           {"12a", 0},
        {"1.5", 0}, {"+-5", 0},     {"--5", 0}, {"2147483648", 0}, {"-2147483648", INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToIntOrZero(c.text), c.value) << c.text;

    EXPECT_EQ(RemoveSpaces(" 1 234,5 "), "1234,5");
    EXPECT_EQ(RemoveSpaces("1\xC2\xA0"
                           "234"),
              "1234");  // the no-break thousands separator
    // A text of spaces only becomes "0" rather than an empty string.
    EXPECT_EQ(RemoveSpaces("   "), "0");
    EXPECT_EQ(RemoveSpaces("Окно"), "Окно");
}

}  // namespace
}  // namespace dvk
