#include "model/furn_comp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_catalog.h"

namespace dvk {
namespace {

struct ItemView {
    std::string id;
    int32_t count;
    std::string history;
    bool operator==(const ItemView&) const = default;
};

std::vector<ItemView> Items(const TdvkFurnComp& comp) {
    std::vector<ItemView> out;
    for (const auto& it : comp.Items) out.push_back({it->ID, it->Count, it->History});
    return out;
}

class AddItemTest : public ::testing::Test {
protected:
    void Add(const std::string& id, int32_t count, const std::string& comment, bool noMerge,
             const std::string& history, float length = 0, int32_t side = 1) {
        comp.AddItem(catalog, id, "K1", side, count, comment, length, noMerge, history);
    }
    test::FakeCatalog catalog;
    TdvkFurnComp comp;
};

TEST_F(AddItemTest, EqualItemsMergeAndLoseTheirTrail) {
    Add("A", 2, "c", false, "rule 1");
    Add("A", 3, "c", false, "rule 2");
    EXPECT_EQ(Items(comp), (std::vector<ItemView>{{"A", 5, ""}}));
    EXPECT_EQ(comp.Items[0]->ParentComplect, "K1");
    EXPECT_EQ(comp.Items[0]->Comp, &comp);
}

TEST_F(AddItemTest, DebugModeKeepsEveryItemWithItsTrail) {
    Add("A", 2, "c", true, "rule 1");
    Add("A", 3, "c", true, "rule 2");
    EXPECT_EQ(Items(comp), (std::vector<ItemView>{{"A", 2, "rule 1"}, {"A", 3, "rule 2"}}));
}

TEST_F(AddItemTest, ItemsThatDifferInAnyKeyStaySeparate) {
    Add("A", 1, "c", false, "");
    Add("A", 1, "other comment", false, "");
    Add("A", 1, "c", false, "", 1250);
    Add("A", 1, "c", false, "", 0, 2);
    comp.AddItem(catalog, "A", "K2", 1, 1, "c", 0, false, "");
    EXPECT_EQ(comp.Items.size(), 5u);
    EXPECT_EQ(comp.FindItem("A", "K1", 1250, 1, "c"), 2);
    EXPECT_EQ(comp.FindItem("A", "K1", 1250, 1, "C"), -1);  // texts compare exactly
    EXPECT_EQ(comp.FindItemByID("A"), 0);
    EXPECT_EQ(comp.FindItemByID("a"), -1);
}

TEST_F(AddItemTest, NothingIsAddedForNoArticleNoCountOrAVirtualArticle) {
    catalog.virtualArticles.insert("V");
    Add("", 2, "", false, "");
    Add("A", 0, "", false, "");
    Add("V", 2, "", false, "");
    EXPECT_TRUE(comp.Items.empty());
}

TEST(FurnItem, SetItemWithoutArticleOrCountClearsIt) {
    TdvkFurnItem item;
    item.SetItem("A", "K", "h", 100, "c", 2, 3);
    item.Reserved1 = 5;
    item.SetItem("A", "K", "h", 100, "c", 0, 3);
    EXPECT_EQ(item.ID, "");
    EXPECT_EQ(item.ParentComplect, "");
    EXPECT_EQ(item.Length, 0);
    EXPECT_EQ(item.SideNo, 0);
    EXPECT_EQ(item.Reserved1, 0);
}

TEST(FurnComp, PicturesAndColoursOfTheChosenComplects) {
    test::FakeCatalog catalog;
    catalog.complects["MAIN"] = {"Основной", 3, 0x0000FF, {}};
    catalog.complects["HANDLE"] = {"Ручка", 7, 0x00FF00, {}};
    catalog.complects["HINGE"] = {"Петли", 9, 0xFF0000, {}};
    TdvkFurnComp comp;
    comp.MainComplect = "MAIN";
    comp.HandleComplect = "HANDLE";
    comp.DriveComplect = "NOT-IN-CATALOG";
    comp.ComputePictures(catalog);
    EXPECT_EQ(comp.MainImage, 3);
    EXPECT_EQ(comp.HandleImage, 7);
    EXPECT_EQ(comp.HandleColor, 0x00FF00);
    EXPECT_EQ(comp.DriveImage, 0);
    EXPECT_EQ(comp.DriveColor, 0xFFFFFF);
    EXPECT_EQ(comp.HingeImage, 20);        // no hinge complect
    EXPECT_EQ(comp.HingeColor, 0x0000FF);  // the main complect's colour
    comp.HingeComplect = "HINGE";
    comp.ComputePictures(catalog);
    EXPECT_EQ(comp.HingeImage, 9);
    EXPECT_EQ(comp.HingeColor, 0xFF0000);
}

TEST(FurnComp, ResetForgetsTheChoice) {
    test::FakeCatalog catalog;
    TdvkFurnComp comp;
    comp.FurnSys = "100";
    comp.MainComplect = "MAIN";
    comp.UseUserHandleHeight = true;
    comp.UserHandleHeight = 1050;
    comp.HingeColor = 5;
    comp.Properties = {"0=25"};
    comp.AddItem(catalog, "A", "MAIN", 0, 1, "", 0, false, "");
    EXPECT_FALSE(comp.IsEmpty());
    comp.Reset();
    EXPECT_TRUE(comp.IsEmpty());
    EXPECT_EQ(comp.FurnSys, "");
    EXPECT_FALSE(comp.UseUserHandleHeight);
    EXPECT_EQ(comp.UserHandleHeight, 0);
    EXPECT_EQ(comp.MainImage, -1);
    EXPECT_EQ(comp.ReservedImage, -1);
    EXPECT_EQ(comp.HingeColor, 0);
    EXPECT_TRUE(comp.Properties.empty());
    EXPECT_TRUE(comp.Items.empty());
    comp.ExtraComplects = {"EXTRA"};
    EXPECT_FALSE(comp.IsEmpty());  // an additional complect alone is a choice
}

}  // namespace
}  // namespace dvk
