#include "engine/fixed_format.h"

#include <gtest/gtest.h>

namespace dvk {
namespace {

TEST(FormatFixedTest, RoundsHalfAwayOnTheEighteenDigitExpansion) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {800.5, 0, "801"},
        {37.125, 2, "37.13"},  // exactly representable: the half rounds away
        {2.675, 2, "2.67"},    // stored as 2.67499999999999982...
        {-2.5, 0, "-3"},
        {-0.4, 0, "0"},      // no "-0"
        {999.5, 0, "1000"},  // the carry adds a digit
        {0.05, 1, "0.1"},
        {0.004, 2, "0.00"},
        {0.006, 2, "0.01"},
        {37.5, 2, "37.50"},
        {1401, 0, "1401"},
        {1e20, 0, "100000000000000000000"},
        {0.1 + 0.2, 2, "0.30"},
        {700.29998779296875, 0, "700"},  // a float side length
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected)
            << c.value << " %." << c.decimals << "f";
}

TEST(FormatFixedTest, WritesTheSeparatorItIsGiven) {
    EXPECT_EQ(FormatFixed(95.25, 1, ','), "95,3");
    EXPECT_EQ(FormatFixed(95, 1, ','), "95,0");
}

}  // namespace
}  // namespace dvk
