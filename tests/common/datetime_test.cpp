/*
 * Checks DateTime, a count of days from 30.12.1899 whose fraction is the time of day. It tests the
 * three text forms and ParseDate, and confirms that formatting and parsing agree day by day.
 */
#include "common/datetime.h"

#include <gtest/gtest.h>

namespace dvk {
namespace {

TEST(DateTime, CountsDaysFromTheStoredEpoch) {
    EXPECT_EQ(MakeDate(1899, 12, 30).Days, 0);
    // Day 0 is 30 December, so 1 January 1900 is day 2 and 1 March is 2 + 31 + 28 = 61.
    EXPECT_EQ(MakeDate(1900, 3, 1).Days, 61);  // 1900 was no leap year
    EXPECT_EQ(MakeDate(2000, 1, 1).Days, 36526);
    // 18:00 is three quarters of a day.
    EXPECT_EQ(MakeDateTime(2000, 1, 1, 18, 0, 0).Days, 36526.75);
}

TEST(DateTime, Formats) {
    struct Case {
        double days;
        const char* date;
        const char* dateTime;
        const char* iso;
    } cases[] = {
        {36526.5, "01.01.2000", "01.01.2000 12:00:00", "2000-01-01"},
        {0, "30.12.1899", "30.12.1899 00:00:00", "1899-12-30"},
        // before the epoch the time counts up
        {-1.25, "29.12.1899", "29.12.1899 06:00:00", "1899-12-29"},
        // never rolls into the next day
        {43830.99999999, "31.12.2019", "31.12.2019 23:59:59", "2019-12-31"},
    };
    // -1.25 shows its whole part -1 as the date and the 0.25 as 06:00. 43830.99999999 is under a
    // millisecond before midnight, yet it must not print as the next day.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDate(DateTime{c.days}), c.date) << c.days;
        EXPECT_EQ(FormatDateTime(DateTime{c.days}), c.dateTime) << c.days;
        EXPECT_EQ(FormatIsoDate(DateTime{c.days}), c.iso) << c.days;
    }
}

TEST(DateTime, ParsesOnlyRealDates) {
    struct Case {
        const char* text;
        std::optional<DateTime> date;
    } cases[] = {
        {"1.1.2020", MakeDate(2020, 1, 1)},
        {"01.01.2020", MakeDate(2020, 1, 1)},
        {"31-12-1999", MakeDate(1999, 12, 31)},
        {"29/02/2000", MakeDate(2000, 2, 29)},
        {"29.02.1900", std::nullopt},
        {"32.01.2020", std::nullopt},
        {"1.13.2020", std::nullopt},
        {"1.1.20", std::nullopt},
        {"001.01.2020", std::nullopt},
        {"1..2020", std::nullopt},
        {"01.01.2020 ", std::nullopt},
        {"", std::nullopt},
    };
    // Dots, dashes or slashes may separate the parts, and day and month take one or two digits. A
    // two-digit year, a third digit, a missing part, trailing space or an impossible day gives
    // nullopt.
    for (const auto& c : cases) EXPECT_EQ(ParseDate(c.text), c.date) << c.text;
}

TEST(DateTime, FormatAndParseAgreeOverCenturies) {
    const int first = DatePart(MakeDate(1890, 1, 1)), last = DatePart(MakeDate(2110, 1, 1));
    // Covers 220 years, including 1900 and 2100, which are not leap years, and 2000, which is.
    for (int d = first; d <= last; ++d) {
        const auto back = ParseDate(FormatDate(DateTime{double(d)}));
        ASSERT_TRUE(back.has_value()) << d;
        ASSERT_EQ(back->Days, d);
    }
}

}  // namespace
}  // namespace dvk
