/*
 * Checks Money, an amount held as int64 units of one ten-thousandth. Parse takes either separator
 * and at most four decimals, and ToString rounds half away from zero. Multiplication and division
 * round ties to even. Any result out of range, or one from a NaN or an infinity, throws Error.
 */
#include "common/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "common/error.h"

namespace dvk {
namespace {

TEST(Money, ParsesEitherDecimalSeparator) {
    struct Case {
        const char* text;
        std::optional<int64_t> units;
    } cases[] = {
        {"12.3456", 123456},
        {"-0,5", -5000},
        {"1 234.5", 12345000},
        {"+7", 70000},
        {".25", 2500},
        {"922337203685477.5807", std::numeric_limits<int64_t>::max()},
        {"922337203685477.5808", std::nullopt},  // one unit beyond the range
        {"999999999999999", std::nullopt},
        {"12.34567", std::nullopt},  // money has four decimals
        {"1.2.3", std::nullopt},
        {"12a", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
    };
    // "12.3456" is 123456 units, and spaces may group digits. The largest int64 is the top amount,
    // and fifteen whole digits times 10000 already overflow.
    for (const auto& c : cases) {
        const auto m = Money::Parse(c.text);
        ASSERT_EQ(m.has_value(), c.units.has_value()) << c.text;
        EXPECT_EQ(m.value_or(Money()).Units(), c.units.value_or(0)) << c.text;
    }
}

TEST(Money, PrintsFixedDecimalsRoundingHalfAway) {
    struct Case {
        int64_t units;
        int decimals;
        const char* text;
    } cases[] = {
        {250000, 4, "25.0000"},
        {10050, 2, "1.01"},
        {-10050, 2, "-1.01"},
        {-5, 4, "-0.0005"},
        {15000, 0, "2"},
        {123456, 1, "12.3"},
        {std::numeric_limits<int64_t>::min(), 4, "-922337203685477.5808"},
        {std::numeric_limits<int64_t>::min(), 2, "-922337203685477.58"},
        {std::numeric_limits<int64_t>::max(), 0, "922337203685477"},  // no room to round up
    };
    // 10050 units is 1.0050, so two decimals round the half away from zero to ±1.01. 15000 units
    // with no decimals is 1.5, which rounds to 2.
    for (const auto& c : cases)
        EXPECT_EQ(Money::FromUnits(c.units).ToString(c.decimals), c.text) << c.units;
}

TEST(Money, ArithmeticRoundsTiesToEven) {
    // Ties go to the even unit: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and -2.5 gives -2. A zero
    // divisor gives zero, not an error.
    EXPECT_EQ((Money::FromUnits(1) * 0.5).Units(), 0);
    EXPECT_EQ((Money::FromUnits(3) * 0.5).Units(), 2);
    EXPECT_EQ((Money::FromUnits(5) / 2.0).Units(), 2);
    EXPECT_EQ((Money::FromUnits(-5) / 2.0).Units(), -2);
    EXPECT_EQ((Money::FromUnits(5) / 0.0).Units(), 0);
    // The double 12.3456 lies just below 12.3456; money still takes it as 123456 units.
    EXPECT_EQ(Money::FromDouble(12.3456).Units(), 123456);
    // Minus 0.4 of a unit rounds to zero.
    EXPECT_EQ(Money::FromDouble(-0.00004).Units(), 0);
}

// An amount never wraps around: whatever would leave the range, or comes from a NaN or an
// infinity, is an error.
TEST(Money, RefusesWhatItCannotHold) {
    const Money max = Money::FromUnits(std::numeric_limits<int64_t>::max());
    const Money min = Money::FromUnits(std::numeric_limits<int64_t>::min());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<Money()> compute;
    } cases[] = {
        {"1e15 from a double", [] { return Money::FromDouble(1e15); }},
        {"1e300 from a double", [] { return Money::FromDouble(1e300); }},
        {"NaN from a double", [nan] { return Money::FromDouble(nan); }},
        {"infinity from a double", [inf] { return Money::FromDouble(-inf); }},
        {"whole amount beyond the range", [] { return Money::FromInt(int64_t{1} << 60); }},
        {"sum", [max] { return max + Money::FromUnits(1); }},
        {"difference", [min] { return min - Money::FromUnits(1); }},
        {"negation of the smallest", [min] { return -min; }},
        {"running sum",
         [max] {
             Money m = max;
             // The compound operators are checked apart from plain + and -.
             return m += max;
         }},
        {"running difference",
         [min] {
             Money m = min;
             return m -= Money::FromInt(1);
         }},
        {"product", [] { return Money::FromInt(1000) * 1e308; }},
        {"product with NaN", [nan] { return Money::FromInt(1) * nan; }},
        {"zero times infinity", [inf] { return Money() * inf; }},
        {"quotient", [max] { return max / 0.5; }},
        {"quotient by NaN", [nan] { return Money::FromInt(1) / nan; }},
    };
    // 1e15 and 2⁶⁰ whole amounts overflow once scaled by 10000, and max / 0.5 doubles the largest
    // amount. Each case must throw Error instead of returning a value.
    for (const auto& c : cases) EXPECT_THROW(c.compute(), Error) << c.what;

    // The limits themselves are still amounts.
    EXPECT_EQ((max - Money::FromUnits(1) + Money::FromUnits(1)), max);
    // 922337203685477 whole units times 10000 still fits, since the limit is 922337203685477.5807.
    EXPECT_EQ(Money::FromDouble(-922337203685477.0).Units(), -9223372036854770000);
    // The quotient lies far below one unit, so it rounds to zero instead of failing.
    EXPECT_EQ((min / -1e300).Units(), 0);
}

}  // namespace
}  // namespace dvk
