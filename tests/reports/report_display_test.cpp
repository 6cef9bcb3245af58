/*
 * Checks the text shown for report values. Texts and booleans ignore the format; other kinds
 * follow it. Decimals use a comma and thousands a space, and rounding goes half away from zero, as
 * 0.125 with 0.00 gives 0,13.
 */
#include "reports/report_display.h"

#include <gtest/gtest.h>

#include "common/datetime.h"

namespace dvk {
namespace {

TEST(ReportDisplay, KindsAndFormats) {
    // The fraction of the day count carries the time, which only the datetime format shows.
    const double date = MakeDateTime(2024, 3, 5, 14, 30, 0).Days;
    const struct {
        ReportValue value;
        const char* format;
        const char* shown;
    } cases[] = {
        {{ReportValueKind::Empty, std::string()}, "money", ""},
        {{ReportValueKind::Text, std::string("12.5")}, "money", "12.5"},  // texts as they are
        {{ReportValueKind::Integer, 1234567.0}, "", "1234567"},
        {{ReportValueKind::Real, 2.5}, "", "2,5"},
        {{ReportValueKind::Real, 1500.0}, "", "1500"},
        {{ReportValueKind::Money, 1234567.895}, "", "1 234 567,90"},
        {{ReportValueKind::Money, -0.004}, "", "0,00"},
        {{ReportValueKind::Money, -1234.5}, "", "-1 234,50"},
        {{ReportValueKind::Money, 999.995}, "", "1 000,00"},
        {{ReportValueKind::Date, date}, "", "05.03.2024"},
        {{ReportValueKind::Date, date}, "datetime", "05.03.2024 14:30"},
        {{ReportValueKind::Boolean, true}, "", "Да"},
        {{ReportValueKind::Boolean, false}, "money", "Нет"},
        {{ReportValueKind::Real, 12.5}, "0.000", "12,500"},
        {{ReportValueKind::Real, 12345.5}, "# ##0.00", "12 345,50"},
        {{ReportValueKind::Real, 2.5}, "0", "3"},
        {{ReportValueKind::Real, 7.7287750244}, "0.###", "7,729"},
        {{ReportValueKind::Real, 7.0000001}, "0.###", "7"},
        {{ReportValueKind::Real, 1234.5}, "# ##0.0#", "1 234,5"},
        {{ReportValueKind::Real, 0.125}, "0.00", "0,13"},  // half away from zero
        {{ReportValueKind::Integer, 45356.0}, "date", "05.03.2024"},
    };
    // A failure message names the expected text and the format.
    for (const auto& c : cases)
        EXPECT_EQ(DisplayValue(c.value, c.format), c.shown) << c.shown << " / " << c.format;
}

}  // namespace
}  // namespace dvk
