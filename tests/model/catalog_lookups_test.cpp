/*
 * Checks the catalog lookups against a small fixture catalog: a complect's name, image and screen
 * colour and what an unknown code gives instead, the complect's side rows, and the virtual flag
 * and name of articles. The constructor fills the fixture tables, and each test reads them through
 * the one lookups member.
 */
#include "model/catalog_lookups.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "model/complect_fit.h"
#include "model/construction.h"
#include "support/fixture_catalog.h"

namespace dvk {
namespace {

class CatalogLookupsTest : public ::testing::Test {
protected:
    CatalogLookupsTest() {
        // The ID holds a quote, and the code "K" used below is a prefix of it, so a match on "K"
        // would show a lookup that is not exact.
        fixture.Add("FrnComp.DB",
                    {{"ID", "K'1"}, {"Name", "Комплект"}, {"Image", 4}, {"ScrColor", 255}});
        // Stored out of side order, and a row of another complect.
        const int sides[] = {3, 1, 4, 2};
        // Only side 3 is stored with Handled 1. MinSize and HandleDirect follow the side number,
        // so the order of the rows returned can be checked field by field.
        for (int side : sides)
            fixture.Add("FrnSide.DB", {{"ID", "K'1"},
                                       {"Side", side},
                                       {"MinSize", 100 * side},
                                       {"MaxSize", 2000},
                                       {"MinAngle", 89.5},
                                       {"MaxAngle", 90.5},
                                       {"Handled", side == 3 ? 1 : 2},
                                       {"HandleDirect", side}});
        // A row of another complect, which must not appear among the rows of K'1.
        fixture.Add("FrnSide.DB", {{"ID", "K2"}, {"Side", 1}});
        fixture.Add("Catalog.DB", {{"ID", "V"}, {"Name", "Виртуальный"}, {"Virtual", 1}});
        fixture.Add("Catalog.DB", {{"ID", "A"}, {"Name", "Ручка"}, {"Virtual", 0}});
    }
    test::FixtureCatalog fixture;
    CatalogLookups lookups{fixture.Get()};
};

TEST_F(CatalogLookupsTest, ComplectValuesAndDefaults) {
    EXPECT_EQ(lookups.TryGetComplectName("K'1"), "Комплект");
    EXPECT_EQ(lookups.TryGetComplectName("K"), std::nullopt);
    EXPECT_EQ(lookups.GetComplectImage("K'1"), 4);
    // For an unknown code the image is 0 and the screen colour is white, 0xFFFFFF.
    EXPECT_EQ(lookups.GetComplectImage("K"), 0);
    EXPECT_EQ(lookups.GetComplectScrColor("K'1"), 255);
    EXPECT_EQ(lookups.GetComplectScrColor("K"), 0xFFFFFF);
}

TEST_F(CatalogLookupsTest, SideRowsComeInSideOrderAndTheTableIsLeftUnfiltered) {
    const std::vector<ComplectSide> rows = lookups.GetComplectSides("K'1");
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].Side, i + 1);
        EXPECT_EQ(rows[i].MinSize, 100 * (i + 1));
        EXPECT_EQ(rows[i].HandleDirect, i + 1);
        EXPECT_EQ(rows[i].Handled, i == 2);  // flags are true only for 1
    }
    EXPECT_DOUBLE_EQ(rows[0].MinAngle, 89.5);
    // Reading the sides must not leave a filter on the shared FrnSide table.
    EXPECT_FALSE(fixture.Get().FrnSide.Filtered());
    EXPECT_TRUE(lookups.GetComplectSides("none").empty());

    TdvkConstruction pos;
    pos.BuildContour({.Width = 700, .Height = 1400}, 0);
    // The sides of 1400, 700, 1400 and 700 mm lie within MinSize 100 * side and MaxSize 2000, and
    // the 90 degree corners lie within 89.5..90.5, so the rows read from the catalog admit the
    // rectangle.
    EXPECT_TRUE(ComplectFitsSash(*pos.Flugel1, "K'1", lookups));
}

TEST_F(CatalogLookupsTest, Articles) {
    EXPECT_TRUE(lookups.IsVirtualArticle("V"));
    EXPECT_FALSE(lookups.IsVirtualArticle("A"));
    EXPECT_FALSE(lookups.IsVirtualArticle(""));
    EXPECT_EQ(lookups.GetArticleName("A", false), "Ручка");
    // When the second argument is true, an unknown article gives an empty name; when it is false,
    // the same lookup throws.
    EXPECT_EQ(lookups.GetArticleName("X", true), "");
    EXPECT_THROW(lookups.GetArticleName("X", false), Error);
}

}  // namespace
}  // namespace dvk
