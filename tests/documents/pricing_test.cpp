// Pricing under the context an order publishes: unit prices in the order's currency with its
// own rates and the price group, sash rows in sales units, money rounding of amounts and sums,
// VAT, and repricing of a merged list.
#include "documents/pricing.h"

#include <gtest/gtest.h>

#include "catalog/workspace.h"
#include "documents/order.h"
#include "support/error_text.h"
#include "support/fixture_catalog.h"
#include "support/recording_prompt.h"

namespace dvk {
namespace {
using test::ErrorText;

// Fixture: one price group with a -10 percent reduction, articles priced in currencies 3 and 1,
// and an order pricing in currency 1, where currency 3 is worth 2.5.
class PricingTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.Add("PriceGrp.DB", {{"GroupID", 5}, {"Reduce_1", -10.0}});
        fixture.Add("Catalog.DB", {{"ID", "EU"}, {"Price", Money::FromInt(10)}, {"Currency", 3}});
        fixture.Add(
            "Catalog.DB",
            {{"ID", "GRP"}, {"Price", Money::FromInt(10)}, {"Currency", 3}, {"PriceGrp", 5}});
        // Priced in the hundredths of a unit so that amounts land on half a 1/10000.
        fixture.Add("Catalog.DB",
                    {{"ID", "TINY"}, {"Price", Money::FromUnits(1)}, {"Currency", 1}});
        fixture.Add("Catalog.DB",
                    {{"ID", "RUB"}, {"Price", Money::FromUnits(501234)}, {"Currency", 1}});
        order.Currencies = {{3, 2.5f}, {1, 1.0f}};
        order.CurCurrency = 1;
        order.NDSTax = 18;
        // Publishes the order's rates, current currency and VAT into the workspace, where
        // WorkspacePrices reads them; once cleared, prices fail.
        SetPricingContext(ws, order);
    }
    // A sash of the position with one item per (article, length, count).
    static void AddItems(TdvkFlugel& sash,
                         const std::vector<std::tuple<std::string, float, int32_t>>& items) {
        sash.FurnComp = std::make_unique<TdvkFurnComp>(&sash);
        for (const auto& [id, length, count] : items) {
            auto item = std::make_unique<TdvkFurnItem>(sash.FurnComp.get());
            // Only the article id, length and count vary between items; the other arguments stay
            // fixed.
            item->SetItem(id, "K", "", length, "", count, 0);
            sash.FurnComp->Items.push_back(std::move(item));
        }
    }
    // One text per row with the quantity cut to four characters, as in "EU 3.75 x 25.0000 =
    // 93.7500; ".
    static std::string Rows(const TdvkMatList& rows) {
        std::string out;
        for (const auto& r : rows)
            out += r->ID + " " + std::to_string(r->Quantity).substr(0, 4) + " x " +
                   r->Price.ToString() + " = " + r->Amount.ToString() + "; ";
        return out;
    }

    test::FixtureCatalog fixture;
    RecordingPrompt prompt;
    FixedClock clock{DateTime{45000}};
    Workspace ws{fixture.Get(), prompt, clock};
    TdvkOrder order{prompt, clock};
    WorkspacePrices prices{ws};
};

TEST_F(PricingTest, PricesFollowTheOrderThatPublishedItsContext) {
    // Worked: 10 in currency 3 at a rate of 2.5 gives 25 in currency 1; the group's -10 percent
    // turns GRP's 25 into 22.5.
    EXPECT_EQ(prices.ArticlePrice("EU").ToString(), "25.0000");
    EXPECT_EQ(prices.ArticlePrice("GRP").ToString(), "22.5000");
    EXPECT_EQ(ws.CurOrderNDSTax, 18);

    TdvkOrder inEuro(prompt, clock);
    inEuro.Currencies = {{3, 2.5f}, {1, 1.0f}};
    inEuro.CurCurrency = 3;
    SetPricingContext(ws, inEuro);
    // With currency 3 current, EU's price is its own 10, unconverted.
    EXPECT_EQ(prices.ArticlePrice("EU").ToString(), "10.0000");

    // Closing the last document must not leave prices computed with its rates.
    ClearPricingContext(ws);
    // With the context cleared, the current currency's value is zero and pricing throws with this
    // text.
    EXPECT_EQ(ErrorText([&] { prices.ArticlePrice("EU"); }), "Значение текущей валюты = 0!");
    EXPECT_EQ(ws.CurOrderNDSTax, 0);
}

TEST_F(PricingTest, SashRowsInSalesUnitsWithAmountsRoundedToEven) {
    TdvkConstruction& pos = order.Add();
    pos.Number = 2;
    pos.BuildContour(
        {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoLeftMain, .HX = 500, .HY = 700}, 201);
    // Worked: a length of 1250 with 3 pieces gives 3.75 sales units, while a length of 0 counts
    // pieces only, 3.00.
    AddItems(*pos.Flugel1, {{"EU", 1250, 3}, {"EU", 0, 3}, {"TINY", 2500, 1}, {"TINY", 3500, 1}});
    AddItems(*pos.Flugel2, {{"RUB", 0, 3}});
    pos.RecalcPrice(prices);
    // 2.5 x 0.0001 = 0.00025 rounds to 0.0002 and 3.5 x 0.0001 = 0.00035 rounds to 0.0004, each to
    // the even last digit.
    EXPECT_EQ(Rows(pos.Flugel1->MatList),
              "EU 3.75 x 25.0000 = 93.7500; EU 3.00 x 25.0000 = 75.0000; "
              "TINY 2.50 x 0.0001 = 0.0002; TINY 3.50 x 0.0001 = 0.0004; ");
    EXPECT_EQ(pos.Flugel1->MatList[0]->DiscPrice.ToString(), "25.0000");
    EXPECT_EQ(Rows(pos.Flugel2->MatList), "RUB 3.00 x 50.1234 = 150.3702; ");
    // The position price sums both sashes: 93.75 + 75 + 0.0002 + 0.0004 + 150.3702 = 319.1208;
    // Cost doubles it for Number 2.
    EXPECT_EQ(pos.Price.ToString(), "319.1208");
    EXPECT_EQ(pos.Cost().ToString(), "638.2416");
}

TEST_F(PricingTest, OrderTotalsOfActivePositionsWithVat) {
    // Three positions of 2, 1 and 4 pieces, each holding one RUB item priced 50.1234.
    for (int32_t number : {2, 1, 4}) {
        TdvkConstruction& pos = order.Add();
        pos.Number = number;
        pos.BuildContour({.Width = 700, .Height = 1400}, 201);
        AddItems(*pos.Flugel1, {{"RUB", 0, 1}});
        pos.RecalcPrice(prices);
    }
    order.Items(2).Active = false;
    // The 4-piece position is inactive, so Total is 3 x 50.1234; VAT stays 0 until TotalNDS is on.
    EXPECT_EQ(order.Total().ToString(), "150.3702");
    EXPECT_EQ(order.TotalVat().ToString(), "0.0000");
    order.TotalNDS = true;
    EXPECT_EQ(order.TotalVat().ToString(), "27.0666");  // 27.066636
    // 150.3702 + 27.0666: the total is built from the already rounded VAT.
    EXPECT_EQ(order.TotalWithVat().ToString(), "177.4368");
}

TEST_F(PricingTest, RepricingAListRecomputesEveryRow) {
    TdvkMatList list;
    for (const char* id : {"GRP", "RUB"}) {
        auto row = std::make_unique<TdvkMatListItem>();
        row->ID = id;
        row->Quantity = 2.5f;
        row->Price = row->DiscPrice = row->Amount = Money::FromInt(1);
        list.push_back(std::move(row));
    }
    // The placeholder price, discounted price and amount of 1 are replaced: GRP 2.5 x 22.5 = 56.25
    // and RUB 2.5 x 50.1234 = 125.3085, which sum to 181.5585.
    RepriceList(list, prices);
    EXPECT_EQ(Rows(list), "GRP 2.50 x 22.5000 = 56.2500; RUB 2.50 x 50.1234 = 125.3085; ");
    EXPECT_EQ(list[1]->DiscPrice.ToString(), "50.1234");
    EXPECT_EQ(ListTotal(list).ToString(), "181.5585");

    // An id missing from the catalog makes the whole repricing throw.
    list[0]->ID = "NONE";
    EXPECT_EQ(ErrorText([&] { RepriceList(list, prices); }),
              "В каталоге отсутствуют данные для [NONE]!\r\n(Поиск [Наименование] через [Код])");
}

}  // namespace
}  // namespace dvk
