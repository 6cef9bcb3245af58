#include "common/version.h"

#include <gtest/gtest.h>

#include "common/error.h"

namespace dvk {
namespace {

TEST(Version, ComparesVersionDatesInCalendarOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool older;    // VersionOlder(a, b)
        bool atLeast;  // VersionAtLeast(a, b)
    };
    const Case cases[] = {
        {"26.12.2019", "23.07.2019", false, true},
        {"23.07.2019", "26.12.2019", true, false},
        {"10.12.2009", "06.10.2015", true, false},
        {"06.10.2015", "06.10.2015", false, true},
        // A day-weighted sum would put 01.01.2020 before 26.12.2019.
        {"01.01.2020", "26.12.2019", false, true},
        {"26.12.2019", "01.01.2020", true, false},
        {"31.01.2019", "01.02.2019", true, false},
        // Spellings of one date are one version, however many digits a part has.
        {"1.1.2020", "01.01.2020", false, true},
        {"01.01.2020", "1.1.2020", false, true},
        {"26.12.02019", "26.12.2019", false, true},
        {" 26.12.2019 ", "26.12.2019", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionOlder(c.a, c.b), c.older) << c.a << " vs " << c.b;
        EXPECT_EQ(VersionAtLeast(c.a, c.b), c.atLeast) << c.a << " vs " << c.b;
    }
    // The layouts an order file has had, oldest first, keep their order.
    const char* layouts[] = {"10.12.2009", "06.10.2015", "03.03.2019", "23.07.2019", "26.12.2019"};
    for (size_t i = 1; i < std::size(layouts); ++i)
        EXPECT_TRUE(VersionOlder(layouts[i - 1], layouts[i])) << layouts[i];
}

TEST(Version, ANonNumericVersionFailsTheLoad) {
    for (const char* bad : {"", "2019", "26.12", "26.12.2019.1", "26.12.20x9", "a.b.c", "26..2019",
                            "-1.1.2020", "+1.1.2020", "26.12.99999999999999999999"})
        EXPECT_THROW(ParseVersion(bad), ReadError) << bad;
    EXPECT_THROW(VersionOlder("26.12.2019", "bad"), ReadError);
}

}  // namespace
}  // namespace dvk
