/*
 * Tests furniture complects and their items. AddItem adds an item or merges it into an equal one,
 * FindItem looks items up, and SetItem clears an item given no count. ComputePictures fills images
 * and colours from the catalog, and Reset and IsEmpty clear and test the choice. The stored fields
 * must also survive Write and Read through a TSpecStream. ItemView flattens items for comparison,
 * and the two field-set helpers give every stored field a distinct value for the round-trip tests.
 */
#include "model/furn_comp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/memory_stream.h"
#include "model/file_versions.h"
#include "support/fake_catalog.h"

namespace dvk {
namespace {

// Only id, count and history are kept, so comparisons show merging and its trail without the other
// fields.
struct ItemView {
    std::string id;
    int32_t count;
    std::string history;
    // The defaulted == compares members in order, which lets EXPECT_EQ compare whole vectors.
    bool operator==(const ItemView&) const = default;
};

std::vector<ItemView> Items(const TdvkFurnComp& comp) {
    std::vector<ItemView> out;
    for (const auto& it : comp.Items) out.push_back({it->ID, it->Count, it->History});
    return out;
}

// Every stored value unlike its default and, where its type allows, unlike the others of its
// type. The names bind the fields in declaration order, so a field added to FurnItemFields
// stops this from compiling until it gets a value here.
FurnItemFields EveryItemFieldSet() {
    FurnItemFields f;
    auto& [id, length, count, history, comment, sideNo, reserved1, reserved2, reserved3,
           parentComplect] = f;
    id = "АРТ", history = "правило", comment = "комментарий", parentComplect = "ОСН";
    length = 1250.5f;
    count = 2, sideNo = 3, reserved1 = 4, reserved2 = 5, reserved3 = 6;
    return f;
}

// The same for FurnCompFields.
FurnCompFields EveryComplectFieldSet() {
    FurnCompFields f;
    auto& [furnSys, profSys, color, mainComplect, hingeComplect, handleComplect, userHandleHeight,
           useUserHandleHeight, lockComplect, cylinderComplect, driveComplect, latchComplect,
           mainImage, handleImage, hingeImage, driveImage, reservedImage, handleColor, hingeColor,
           driveColor, reservedColor, properties, extraComplects] = f;
    furnSys = "ФС", profSys = "ПС", color = "ЦВ";
    mainComplect = "ОСН", hingeComplect = "ПЕТ", handleComplect = "РУЧ", lockComplect = "ЗАМ";
    cylinderComplect = "ЦИЛ", driveComplect = "ДОВ", latchComplect = "ШПИ";
    userHandleHeight = 1050;
    useUserHandleHeight = true;
    mainImage = 1, handleImage = 2, hingeImage = 3, driveImage = 4, reservedImage = 5;
    handleColor = 6, hingeColor = 7, driveColor = 8, reservedColor = 9;
    properties = {"0=25", "1=31"};
    extraComplects = {"ДОП"};
    return f;
}

// Reads into `read` the record its writer makes of a record holding `fields`.
template <typename Record, typename Fields>
void ReadBack(Record& read, const Fields& fields) {
    Record written;
    // Assigning through the Fields base copies the stored fields into a fresh record. The Seek(0)
    // after Write rewinds, so Read starts at the record's first byte under the current file
    // version.
    static_cast<Fields&>(written) = fields;
    TSpecStream s;
    written.Write(s);
    s.Seek(0);
    read.Read(s, kCurrentFileVersion);
}

class AddItemTest : public ::testing::Test {
protected:
    // The complect is always "K1". Length defaults to 0 and side to 1, so each test varies only
    // what it names.
    void Add(const std::string& id, int32_t count, const std::string& comment, bool noMerge,
             const std::string& history, float length = 0, int32_t side = 1) {
        comp.AddItem(catalog, id, "K1", side, count, comment, length, noMerge, history);
    }
    test::FakeCatalog catalog;
    TdvkFurnComp comp;
};

// The two adds match in id, complect, length, side and comment, so their counts merge to 2 + 3 = 5
// and the history is emptied.
TEST_F(AddItemTest, EqualItemsMergeAndLoseTheirTrail) {
    Add("A", 2, "c", false, "rule 1");
    Add("A", 3, "c", false, "rule 2");
    EXPECT_EQ(Items(comp), (std::vector<ItemView>{{"A", 5, ""}}));
    EXPECT_EQ(comp.Items[0]->ParentComplect, "K1");
    EXPECT_EQ(comp.Items[0]->Comp, &comp);
}

// With noMerge set, each add stays its own row and keeps its own history.
TEST_F(AddItemTest, DebugModeKeepsEveryItemWithItsTrail) {
    Add("A", 2, "c", true, "rule 1");
    Add("A", 3, "c", true, "rule 2");
    EXPECT_EQ(Items(comp), (std::vector<ItemView>{{"A", 2, "rule 1"}, {"A", 3, "rule 2"}}));
}

// Each later add differs from the first in one key: comment, length, side, then complect, giving
// five items. FindItem takes id, complect, length, side and comment, and index 2 is the item of
// length 1250. FindItemByID returns the first match.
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

// An empty id, a zero count, or an article the catalog marks virtual each leave the list
// untouched.
TEST_F(AddItemTest, NothingIsAddedForNoArticleNoCountOrAVirtualArticle) {
    catalog.virtualArticles.insert("V");
    Add("", 2, "", false, "");
    Add("A", 0, "", false, "");
    Add("V", 2, "", false, "");
    EXPECT_TRUE(comp.Items.empty());
}

// A zero count wipes every field, including Reserved1 and SideNo, which were not given as zero.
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

TEST(FurnItem, EveryStoredFieldTravelsThroughTheRecordAndClearingClearsIt) {
    TdvkFurnItem read;
    ReadBack(read, EveryItemFieldSet());
    EXPECT_TRUE(static_cast<const FurnItemFields&>(read) == EveryItemFieldSet());

    // Setting the item to its own values keeps them but zeroes the reserved fields. A zero count
    // then restores every field's default.
    read.SetItem(read.ID, read.ParentComplect, read.History, read.Length, read.Comment, read.Count,
                 read.SideNo);  // its own values, reserved ones aside
    FurnItemFields own = EveryItemFieldSet();
    own.Reserved1 = own.Reserved2 = own.Reserved3 = 0;
    EXPECT_TRUE(static_cast<const FurnItemFields&>(read) == own);
    read.SetItem(read.ID, read.ParentComplect, read.History, read.Length, read.Comment, 0, 1);
    EXPECT_TRUE(static_cast<const FurnItemFields&>(read) == FurnItemFields{});
}

// A complect found in the catalog lends its image and colour. A complect name the catalog lacks
// gives image 0 and colour 0xFFFFFF.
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
    // Once a hinge complect is chosen, recomputing replaces the fallback image and colour with its
    // own.
    comp.HingeComplect = "HINGE";
    comp.ComputePictures(catalog);
    EXPECT_EQ(comp.HingeImage, 9);
    EXPECT_EQ(comp.HingeColor, 0xFF0000);
}

// After Reset every stored field is at its default except the five image fields, which become -1.
TEST(FurnComp, EveryStoredFieldTravelsThroughTheRecordAndResetClearsIt) {
    TdvkFurnComp read;
    ReadBack(read, EveryComplectFieldSet());
    EXPECT_TRUE(static_cast<const FurnCompFields&>(read) == EveryComplectFieldSet());

    read.Reset();
    FurnCompFields cleared;
    cleared.MainImage = cleared.HandleImage = cleared.HingeImage = cleared.DriveImage =
        cleared.ReservedImage = -1;
    EXPECT_TRUE(static_cast<const FurnCompFields&>(read) == cleared);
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
    // This item uses side 0, unlike the AddItemTest default of 1.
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
    // Reset also clears items, so IsEmpty judges both the stored choice and the item list.
    EXPECT_FALSE(comp.IsEmpty());  // an additional complect alone is a choice
}

}  // namespace
}  // namespace dvk
