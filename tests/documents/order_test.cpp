/*
 * Tests TdvkOrder as a list of TdvkConstruction positions: adding, inserting, replacing, moving
 * and deleting, lookup by position number, walks over active positions, sorting, totals and
 * merging of material lists. Each position placed in the order is linked back to it through its
 * Order pointer. FirstActive and NextActive share a cursor kept in the order, so a walk starts
 * with FirstActive. Totals and materials count only active positions, each weighted by its Number.
 */
#include "documents/order.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/recording_prompt.h"

namespace dvk {
namespace {

using ::testing::ElementsAre;

class OrderTest : public ::testing::Test {
protected:
    // Adds a position through the order so it is linked, then sets its number text, name, active
    // flag, piece count and unit price; priceUnits counts 1/10000, so 2500000 is 250.0000.
    TdvkConstruction& AddPosition(const std::string& posNo, const std::string& name,
                                  bool active = true, int32_t number = 1, int64_t priceUnits = 0) {
        TdvkConstruction& p = order.Add();
        p.PosNo = posNo, p.Name = name, p.Active = active, p.Number = number;
        p.Price = Money::FromUnits(priceUnits);
        return p;
    }
    // The position numbers in list order, for comparing the sequence after a change.
    std::vector<std::string> PosNos() const {
        std::vector<std::string> out;
        for (int i = 0; i < order.Count(); ++i) out.push_back(order.Items(i).PosNo);
        return out;
    }

    RecordingPrompt prompt;
    FixedClock clock{MakeDateTime(2024, 3, 15, 23, 59, 0)};
    TdvkOrder order{prompt, clock};
};

TEST_F(OrderTest, FindByPosNoIgnoresLetterCaseOfLatinAndCyrillic) {
    AddPosition("001", "");
    AddPosition("001a", "");
    AddPosition("002б", "");
    // "001A" matches "001a", not "001": letter case is folded, but the whole text must match.
    EXPECT_EQ(order.FindByPosNo("001A"), &order.Items(1));
    EXPECT_EQ(order.FindByPosNo("002Б"), &order.Items(2));
    EXPECT_EQ(order.FindByPosNo("003"), nullptr);
    EXPECT_EQ(order.Items(1).Order, &order);
}

TEST_F(OrderTest, ActiveIterationSkipsExcludedPositionsAndEnds) {
    AddPosition("1", "", false);
    AddPosition("2", "");
    AddPosition("3", "", false);
    AddPosition("4", "");
    EXPECT_EQ(order.ActiveCount(), 2);
    EXPECT_TRUE(order.HasActive());
    std::vector<std::string> seen;
    for (TdvkConstruction* p = order.FirstActive(); p; p = order.NextActive())
        seen.push_back(p->PosNo);
    EXPECT_THAT(seen, ElementsAre("2", "4"));
    // Past the end the cursor stays exhausted until FirstActive is called again.
    EXPECT_EQ(order.NextActive(), nullptr);
    EXPECT_EQ(order.FirstActive(), &order.Items(1));  // starts over

    // Delete(1) removes "2" and shifts the rest down, so Delete(2) then removes "4", leaving only
    // the inactive positions.
    order.Delete(1);
    order.Delete(2);
    EXPECT_FALSE(order.HasActive());
    EXPECT_EQ(order.FirstActive(), nullptr);
    EXPECT_THAT(PosNos(), ElementsAre("1", "3"));
    order.Clear();
    EXPECT_EQ(order.Count(), 0);
}

TEST_F(OrderTest, TotalsAddActiveCostsAndVatOnlyWhenAddedToTheTotal) {
    AddPosition("1", "", true, 2, 2500000);   // 2 x 250.0000
    AddPosition("2", "", false, 5, 9990000);  // excluded
    AddPosition("3", "", true, 1, 5000000);
    struct Case {
        bool totalNds;
        float rate;
        const char* vat;
        const char* withVat;
    };
    // Worked: 2 x 250 + 1 x 500 = 1000, with the excluded 5 x 999 left out; VAT at 18 is 180 and
    // at 12.5 is 125, and it is 0 whenever TotalNDS is off.
    const Case cases[] = {
        {false, 18, "0.0000", "1000.0000"},
        {true, 18, "180.0000", "1180.0000"},
        {true, 12.5f, "125.0000", "1125.0000"},
    };
    for (const Case& c : cases) {
        order.TotalNDS = c.totalNds;
        order.NDSTax = c.rate;
        // Total ignores both TotalNDS and the rate.
        EXPECT_EQ(order.Total().ToString(), "1000.0000");
        EXPECT_EQ(order.TotalVat().ToString(), c.vat) << c.rate;
        EXPECT_EQ(order.TotalWithVat().ToString(), c.withVat) << c.rate;
    }
}

TEST_F(OrderTest, SortsFollowCp1251ByteOrder) {
    AddPosition("b", "Окно В");  // Cyrillic Ve
    AddPosition("B", "Окно А");  // Cyrillic A
    AddPosition("a", "Окно В");
    // "Окно А" comes first because its byte is lower than that of "В".
    order.SortByName();
    EXPECT_THAT(PosNos(), ElementsAre("B", "b", "a"));  // equal names keep their order
    order.SortByPosNo();
    EXPECT_THAT(PosNos(), ElementsAre("B", "a", "b"));  // upper case first: bytes, not letters
}

TEST_F(OrderTest, MoveInsertsAtTheTargetsIndexBeforeTheRemoval) {
    struct Case {
        int from, to;
        std::vector<std::string> expected;
    } cases[] = {
        {0, 2, {"2", "3", "1", "4"}},  // downwards: after the target
        {3, 1, {"1", "4", "2", "3"}},  // upwards: before the target
        {1, 1, {"1", "2", "3", "4"}},
        {0, 3, {"2", "3", "4", "1"}},
    };
    for (const Case& c : cases) {
        order.Clear();
        for (const char* no : {"1", "2", "3", "4"}) AddPosition(no, "");
        // Worked: Move(0,2) takes "1" out of 1,2,3,4, leaving 2,3,4, and puts it at index 2,
        // giving 2,3,1,4; Move(3,1) gives 1,4,2,3.
        order.Move(c.from, c.to);
        EXPECT_EQ(PosNos(), c.expected) << c.from << " -> " << c.to;
    }
    // With four positions, index 4 is out of range.
    EXPECT_THROW(order.Move(0, 4), std::out_of_range);
}

TEST_F(OrderTest, PositionsBuiltAsideAreLinkedWhenInsertedOrReplaced) {
    AddPosition("1", "");
    AddPosition("3", "");
    auto second = std::make_unique<TdvkConstruction>();
    second->PosNo = "2";
    // Insert returns the stored position, now owned by the order, with its Order link set.
    TdvkConstruction& inserted = order.Insert(1, std::move(second));
    EXPECT_EQ(&inserted, &order.Items(1));
    EXPECT_EQ(order.Items(1).Order, &order);
    auto other = std::make_unique<TdvkConstruction>();
    other->PosNo = "3a";
    order.Replace(2, std::move(other));
    EXPECT_THAT(PosNos(), ElementsAre("1", "2", "3a"));
    EXPECT_EQ(order.Items(2).Order, &order);
    // Index 4 lies past the end of a three-position list, so the insert throws.
    EXPECT_THROW(order.Insert(4, std::make_unique<TdvkConstruction>()), std::out_of_range);
}

TEST_F(OrderTest, CollectMaterialsMergesActivePositionsTimesTheirPieces) {
    auto addRow = [](TdvkConstruction& p, const char* id, float quantity) {
        auto row = std::make_unique<TdvkMatListItem>();
        row->ID = id;
        row->Quantity = quantity;
        p.Flugel1->MatList.push_back(std::move(row));
    };
    addRow(AddPosition("1", "", true, 2), "A", 1.5f);
    addRow(AddPosition("2", "", false, 7), "A", 1);
    TdvkConstruction& third = AddPosition("3", "", true, 3);
    addRow(third, "B", 1);
    addRow(third, "A", 1);
    TdvkMatList list;
    // Worked: A is 1.5 x 2 + 1 x 3 = 6, with the inactive position's 7 pieces ignored; B is 1 x 3
    // = 3, and A keeps the place it first took.
    order.CollectMaterials(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->ID, "A");
    EXPECT_FLOAT_EQ(list[0]->Quantity, 6);
    EXPECT_EQ(list[1]->ID, "B");
    EXPECT_FLOAT_EQ(list[1]->Quantity, 3);
}

}  // namespace
}  // namespace dvk
