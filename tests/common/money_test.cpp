#include "common/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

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
    for (const auto& c : cases)
        EXPECT_EQ(Money::FromUnits(c.units).ToString(c.decimals), c.text) << c.units;
}

TEST(Money, ArithmeticRoundsTiesToEven) {
    EXPECT_EQ((Money::FromUnits(1) * 0.5).Units(), 0);
    EXPECT_EQ((Money::FromUnits(3) * 0.5).Units(), 2);
    EXPECT_EQ((Money::FromUnits(5) / 2.0).Units(), 2);
    EXPECT_EQ((Money::FromUnits(-5) / 2.0).Units(), -2);
    EXPECT_EQ((Money::FromUnits(5) / 0.0).Units(), 0);
    // The double 12.3456 lies just below 12.3456; money still takes it as 123456 units.
    EXPECT_EQ(Money::FromDouble(12.3456).Units(), 123456);
    EXPECT_EQ(Money::FromDouble(-0.00004).Units(), 0);
}

}  // namespace
}  // namespace dvk
