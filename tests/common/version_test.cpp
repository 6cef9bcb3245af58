#include "common/version.h"

#include <gtest/gtest.h>

#include "common/error.h"

namespace dvk {
namespace {

TEST(Version, ComparesVersionDates) {
    EXPECT_TRUE(VersionAtLeast("26.12.2019", "23.07.2019"));
    EXPECT_FALSE(VersionAtLeast("23.07.2019", "26.12.2019"));
    EXPECT_TRUE(VersionOlder("10.12.2009", "06.10.2015"));
    EXPECT_FALSE(VersionOlder("06.10.2015", "06.10.2015"));
    // Two spellings of one date are the same version.
    EXPECT_TRUE(VersionAtLeast("1.1.2020", "01.01.2020"));
    EXPECT_TRUE(VersionAtLeast("01.01.2020", "1.1.2020"));
    EXPECT_EQ(VersionValue("26.12.2019"), 2019 * 365 + 12 * 31 + 26);
}

TEST(Version, ANonNumericVersionFailsTheLoad) {
    for (const char* bad :
         {"", "2019", "26.12", "26.12.2019.1", "26.12.20x9", "a.b.c", "26..2019", "-1.1.2020"})
        EXPECT_THROW(VersionValue(bad), ReadError) << bad;
    EXPECT_THROW(VersionOlder("26.12.2019", "bad"), ReadError);
}

}  // namespace
}  // namespace dvk
