/*
 * Tests how sash materials are priced and combined. BuildMatList turns a sash's furniture items
 * into rows priced through a PriceSource, and RecalcPrice sums both sashes into the position's
 * Price, while Cost multiplies by the number of pieces. MergeRows and CollectMaterials add rows of
 * the same article into a shared list, CopyRow reports failures through a prompt, and the sort
 * functions order rows by id or by catalog name in cp1251 order. FakePrices and Row supply fixed
 * prices and prebuilt rows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "common/error.h"
#include "model/construction.h"
#include "model/price_source.h"
#include "support/fake_catalog.h"
#include "support/recording_prompt.h"

namespace dvk {
namespace {

// Serves prices from a map and throws Error naming an unknown id in brackets, which the
// missing-price test looks for.
class FakePrices final : public PriceSource {
public:
    std::map<std::string, Money> prices;
    Money ArticlePrice(const std::string& id) override {
        const auto it = prices.find(id);
        if (it == prices.end())
            throw Error("В каталоге отсутствуют данные для [" + id +
                        "]!\r\n(Поиск [Наименование] через [Код])");
        return it->second;
    }
};

// Parses a literal money text; the tests pass only well-formed ones.
Money M(const char* text) { return *Money::Parse(text); }

// DiscPrice equals Price and Amount is Price times quantity, so Row("A", 1.5f, "10") carries an
// amount of 15.
std::unique_ptr<TdvkMatListItem> Row(const std::string& id, float quantity, const char* price) {
    auto row = std::make_unique<TdvkMatListItem>();
    row->ID = id;
    row->Quantity = quantity;
    row->Price = row->DiscPrice = M(price);
    row->Amount = row->Price * double(quantity);
    return row;
}

class Pricing : public ::testing::Test {
protected:
    Pricing() {
        pos.BuildContour(
            {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoLeftMain, .HX = 500, .HY = 700},
            0);
        // The left sash gets three 1250 rods and three hinges, and the right sash gets one handle.
        prices.prices = {{"ROD", M("10")}, {"HINGE", M("2.5")}, {"HANDLE", M("7.1234")}};
        AddItem(*pos.Flugel1, "ROD", 1250, 3);
        AddItem(*pos.Flugel1, "HINGE", 0, 3);
        AddItem(*pos.Flugel2, "HANDLE", 0, 1);
    }
    void AddItem(TdvkFlugel& sash, const std::string& id, float length, int32_t count) {
        // The complect is created on first use and given its owning sash.
        if (!sash.FurnComp) sash.FurnComp = std::make_unique<TdvkFurnComp>(&sash);
        sash.FurnComp->AddItem(catalog, id, "K", 0, count, "", length, false, "");
    }
    test::FakeCatalog catalog;
    FakePrices prices;
    TdvkConstruction pos;
};

// A cut length is priced per metre: 3 x 1250 mm is 3.75 m, and 3.75 x 10 gives 37.5. The hinges
// add 3 x 2.5 = 7.5, for a total of 45.
TEST_F(Pricing, RowsCarryQuantitiesInSalesUnitsAndAmounts) {
    pos.Flugel1->BuildMatList(prices);
    const TdvkMatList& rows = pos.Flugel1->MatList;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->ID, "ROD");
    EXPECT_FLOAT_EQ(rows[0]->Quantity, 3.75f);  // metres of a cut length
    EXPECT_EQ(rows[0]->Price, M("10"));
    EXPECT_EQ(rows[0]->DiscPrice, M("10"));
    EXPECT_EQ(rows[0]->Amount, M("37.5"));
    EXPECT_FLOAT_EQ(rows[1]->Quantity, 3);  // pieces
    EXPECT_EQ(rows[1]->Amount, M("7.5"));
    EXPECT_EQ(pos.Flugel1->MatListTotal(), M("45"));
}

// The price is 45 + 7.1234 = 52.1234, and Cost is 2 x 52.1234 = 104.2468. Without furniture the
// right sash's list is emptied and the price drops to 45.
TEST_F(Pricing, PositionPriceIsBothSashesAndCostTimesPieces) {
    pos.Number = 2;
    pos.RecalcPrice(prices);
    EXPECT_EQ(pos.Price, M("52.1234"));
    EXPECT_EQ(pos.Cost(), M("104.2468"));
    pos.Flugel2->FurnComp.reset();
    pos.RecalcPrice(prices);
    EXPECT_TRUE(pos.Flugel2->MatList.empty());
    EXPECT_EQ(pos.Price, M("45"));
}

// The unpriced article makes the second recalculation throw. The price stays 52.1234 and both
// lists keep their previous sizes.
TEST_F(Pricing, MissingPriceLeavesPriceAndRowsAsTheyWere) {
    pos.RecalcPrice(prices);
    AddItem(*pos.Flugel2, "UNKNOWN", 0, 1);
    try {
        pos.RecalcPrice(prices);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("[UNKNOWN]"));
    }
    EXPECT_EQ(pos.Price, M("52.1234"));
    EXPECT_EQ(pos.Flugel1->MatList.size(), 2u);
    EXPECT_EQ(pos.Flugel2->MatList.size(), 1u);
}

// The multiplier scales quantities before they are added to the list. A second merge with 1 adds
// 3.5 to 7, giving 10.5, and the amount becomes 10.5 x 10 = 105.
TEST(MergeRows, SameArticleAddsQuantityKeepsTheFirstPriceAndRecomputesTheAmount) {
    TdvkFlugel sash;
    sash.MatList.push_back(Row("A", 1.5f, "10"));
    sash.MatList.push_back(Row("A", 2, "12"));
    sash.MatList.push_back(Row("B", 1, "3"));
    RecordingPrompt prompt;
    TdvkMatList list;
    MergeRows(sash, list, 2, prompt);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0]->Quantity, 7);  // 2 x (1.5 + 2)
    EXPECT_EQ(list[0]->Price, M("10"));
    EXPECT_EQ(list[0]->Amount, M("70"));  // 7 x 10: an amount that follows the quantity
    EXPECT_FLOAT_EQ(list[1]->Quantity, 2);
    EXPECT_EQ(list[1]->Amount, M("6"));
    EXPECT_NE(list[0].get(), sash.MatList[0].get());  // rows are copied, never shared
    MergeRows(sash, list, 1, prompt);
    EXPECT_FLOAT_EQ(list[0]->Quantity, 10.5f);
    EXPECT_EQ(list[0]->Amount, M("105"));
    EXPECT_TRUE(prompt.Silent());
}

// Both sashes are scaled by Number, so A gives (1 + 2) x 3 = 9 and B gives 1 x 3 = 3.
TEST(MergeRows, PositionCollectsBothSashesTimesItsPieces) {
    TdvkConstruction pos;
    pos.Number = 3;
    pos.Flugel1->MatList.push_back(Row("A", 1, "1"));
    pos.Flugel2->MatList.push_back(Row("A", 2, "1"));
    pos.Flugel2->MatList.push_back(Row("B", 1, "1"));
    RecordingPrompt prompt;
    TdvkMatList list;
    pos.CollectMaterials(list, prompt);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0]->Quantity, 9);
    EXPECT_FLOAT_EQ(list[1]->Quantity, 3);
}

// The reserved fields and a DiscPrice unlike Price are set so that a dropped field would show.
TEST(CopyRow, CopiesEveryFieldAndShowsAFailure) {
    RecordingPrompt prompt;
    auto source = Row("A", 1.25f, "3.3333");
    source->ReservedFloat = 0.5f;
    source->ReservedMoney = M("1.0001");
    source->DiscPrice = M("3");
    TdvkMatListItem copy;
    CopyRow(copy, *source, prompt);
    EXPECT_EQ(copy.ID, "A");
    EXPECT_FLOAT_EQ(copy.Quantity, 1.25f);
    EXPECT_EQ(copy.Price, M("3.3333"));
    EXPECT_FLOAT_EQ(copy.ReservedFloat, 0.5f);
    EXPECT_EQ(copy.ReservedMoney, M("1.0001"));
    EXPECT_EQ(copy.DiscPrice, M("3"));
    EXPECT_EQ(copy.Amount, source->Amount);
    EXPECT_TRUE(prompt.Silent());

    source->ID = "A\xF0\x9F\x98\x80";  // an emoji has no cp1251 form
    // The failure is reported through the prompt as an error message, not thrown.
    CopyRow(copy, *source, prompt);
    const auto errors = prompt.Texts(RecordingPrompt::Kind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::StartsWith("Ошибка копирования материала!\r\n("));
}

// The rows are sorted by the names the catalog gives their ids, and the ids are then read back as
// one string.
TEST(SortRows, ByIdAndByCyrillicNameInCp1251Order) {
    test::FakeCatalog catalog;
    catalog.articleNames = {{"1", "Ручка оконная В"},
                            {"2", "Ручка оконная А"},
                            {"3", "Ёрш"},
                            {"4", "ручка"},
                            {"5", "Zeta"}};
    TdvkMatList list;
    for (const char* id : {"3", "1", "5", "4", "2"}) list.push_back(Row(id, 1, "1"));
    const auto ids = [&] {
        std::string out;
        for (const auto& r : list) out += r->ID;
        return out;
    };
    SortRowsByName(list, catalog);
    // Latin before Ё (0xA8) before the capitals (0xC0...) before the small letters.
    EXPECT_EQ(ids(), "53214");
    SortRowsByID(list);
    EXPECT_EQ(ids(), "12345");
}

// The sort fails on X, which has no catalog name, and the rows stay in their original order.
TEST(SortRows, UnknownArticleNameFailsAndLeavesTheOrder) {
    test::FakeCatalog catalog;
    catalog.articleNames = {{"B", "Б"}};
    TdvkMatList list;
    list.push_back(Row("B", 1, "1"));
    list.push_back(Row("X", 1, "1"));
    EXPECT_THROW(SortRowsByName(list, catalog), Error);
    EXPECT_EQ(list[0]->ID, "B");
    EXPECT_EQ(list[1]->ID, "X");
}

}  // namespace
}  // namespace dvk
