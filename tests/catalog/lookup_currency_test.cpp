/*
 * Checks currency, rate-list and price lookups over a fixture with two currencies (ID 3 at rate
 * 2.5, ID 1 at rate 1.0) and one price group 5. Four articles differ in currency and price group.
 * SetUp loads the document rate list from Currency.DB, and PricingContext pairs a document
 * currency with that list. GetArticlePrice converts an article price from its own currency into
 * the document currency and applies the price group when the article names one.
 */
#include <gtest/gtest.h>

#include "catalog/lookup/currency.h"
#include "catalog/lookup/prices.h"
#include "common/money_words.h"
#include "support/error_text.h"
#include "support/fixture_catalog.h"

namespace dvk {
namespace {
using test::ErrorText;

class CurrencyLookups : public ::testing::Test {
protected:
    void SetUp() override {
        // Currency 3 is added before 1, so table order differs from ID order.
        fixture.Add("Currency.DB", {{"ID", 3},
                                    {"Name", "EUR"},
                                    {"Value", 2.5},
                                    {"Dec", 2},
                                    {"Nominative", "евро"},
                                    {"Genitive", "евро"},
                                    {"GenitivePlural", "евро"},
                                    {"Gender", 2}});
        fixture.Add("Currency.DB", {{"ID", 1},
                                    {"Name", "руб"},
                                    {"Value", 1.0},
                                    {"Dec", 0},
                                    {"Nominative", "рубль"},
                                    {"Genitive", "рубля"},
                                    {"GenitivePlural", "рублей"},
                                    {"Gender", 0},
                                    {"DecNominative", "копейка"}});
        fixture.Add("PriceGrp.DB",
                    {{"GroupID", 5}, {"Reduce_1", -10.0}, {"Reduce_3", 7.5}, {"Reduce_10", 1.0}});
        fixture.Add("Catalog.DB", {{"ID", "EU"}, {"Price", Money::FromInt(10)}, {"Currency", 3}});
        fixture.Add(
            "Catalog.DB",
            {{"ID", "GRP"}, {"Price", Money::FromInt(10)}, {"Currency", 3}, {"PriceGrp", 5}});
        // NOGRP names price group 9, which does not exist.
        fixture.Add(
            "Catalog.DB",
            {{"ID", "NOGRP"}, {"Price", Money::FromInt(10)}, {"Currency", 1}, {"PriceGrp", 9}});
        // Currency 7 is not in Currency.DB, so it never enters the rate list.
        fixture.Add("Catalog.DB", {{"ID", "USD"}, {"Price", Money::FromInt(10)}, {"Currency", 7}});
        LoadRates(cat, rates);
    }
    test::FixtureCatalog fixture;
    Catalog& cat = fixture.Get();
    // Filled by LoadRates in SetUp and shared by the price tests through PricingContext.
    TdvkCurrencyList rates;
};

TEST_F(CurrencyLookups, CurrencyFieldsAndTheirDefaults) {
    EXPECT_EQ(GetCurrencyName(cat, 3), "EUR");
    EXPECT_EQ(GetCurrencyName(cat, 9), "");
    EXPECT_EQ(GetCurrencyDec(cat, 1), 0);
    // An unknown currency gives 2 decimals, not 0.
    EXPECT_EQ(GetCurrencyDec(cat, 9), 2);

    TMoneyWordForms forms;
    forms.DecNominative = "kept";
    // A found currency fills the word forms and Dec and returns true.
    ASSERT_TRUE(GetCurrencyWords(cat, 1, forms));
    EXPECT_EQ(forms.Nominative, "рубль");
    EXPECT_EQ(forms.GenitivePlural, "рублей");
    EXPECT_EQ(forms.Dec, 0);
    EXPECT_EQ(forms.DecNominative, "kept");  // the fractional forms are not the lookup's
    TMoneyWordForms untouched = forms;
    // An unknown currency returns false and leaves every form as it was.
    EXPECT_FALSE(GetCurrencyWords(cat, 9, forms));
    EXPECT_EQ(forms.Nominative, untouched.Nominative);
    EXPECT_EQ(forms.Dec, untouched.Dec);
}

TEST_F(CurrencyLookups, RateListsKeepTableOrder) {
    // Rates are stored as float pairs of currency ID and value, in table order.
    EXPECT_EQ(rates, (TdvkCurrencyList{{3, 2.5f}, {1, 1.0f}}));
    EXPECT_EQ(GetRate(&rates, 3), 2.5);
    // An unknown code gives -1, while a null list gives 0.
    EXPECT_EQ(GetRate(&rates, 9), -1.0);
    EXPECT_EQ(GetRate(nullptr, 3), 0.0);
    // Code 1 is the second entry, so index 1; unknown codes and a null list give -1.
    EXPECT_EQ(GetRateIndex(&rates, 1), 1);
    EXPECT_EQ(GetRateIndex(&rates, 9), -1);
    EXPECT_EQ(GetRateIndex(nullptr, 1), -1);

    rates.push_back({1, 9.0f});
    EXPECT_EQ(GetRate(&rates, 1), 1.0);  // the first entry of a code counts
    LoadRates(cat, rates);               // a reload replaces the whole list
    // The duplicate appended above is gone after reloading.
    EXPECT_EQ(rates.size(), 2u);
}

TEST_F(CurrencyLookups, PriceGroupColumns) {
    // Column n reads Reduce_(n+1); column 1 gives 0 because Reduce_2 is not set.
    EXPECT_FLOAT_EQ(GetPriceGroupReduce(cat, 5, 2), 7.5f);  // column 2 is Reduce_3
    EXPECT_FLOAT_EQ(GetPriceGroupReduce(cat, 5, 9), 1.0f);
    EXPECT_FLOAT_EQ(GetPriceGroupReduce(cat, 5, 1), 0.0f);
    // An unknown group raises rather than returning 0.
    EXPECT_EQ(ErrorText([&] { GetPriceGroupReduce(cat, 6, 0); }),
              "В каталоге ценовых групп отсутствуют данные для группы [6]!");
}

TEST_F(CurrencyLookups, ArticlePricesInTheDocumentCurrency) {
    const PricingContext inRoubles{1, &rates};
    // EU costs 10 at rate 2.5 and the document rate is 1, so 10 × 2.5 / 1 = 25.
    EXPECT_EQ(GetArticlePrice(cat, inRoubles, "EU", false).ToString(), "25.0000");
    // The same 25 becomes 22.5 once group 5's Reduce_1 of -10 is applied as a percentage.
    EXPECT_EQ(GetArticlePrice(cat, inRoubles, "GRP", false).ToString(), "22.5000");
    const PricingContext inEuro{3, &rates};
    // In a euro document both rates are 2.5, so the price stays 10.
    EXPECT_EQ(GetArticlePrice(cat, inEuro, "EU", false).ToString(), "10.0000");
    // A missing article with the flag true costs 0 instead of raising.
    EXPECT_EQ(GetArticlePrice(cat, inRoubles, "nope", true).ToString(), "0.0000");
    // Rounding of the conversion itself: ties go to the even count.
    EXPECT_EQ(ConvertPrice(inRoubles, 1, Money::FromUnits(20000), Money::FromUnits(5)).Units(), 2);
    EXPECT_EQ(ConvertPrice(inRoubles, 1, Money::FromUnits(20000), Money::FromUnits(7)).Units(), 4);

    struct Case {
        PricingContext pricing;
        const char* code;
        std::string message;
    };
    // The document currency 1 has rate 0 here, which must raise like a null list.
    const TdvkCurrencyList zeroRate{{1, 0.0f}, {3, 2.5f}};
    const Case cases[] = {
        {inRoubles, "nope",
         "В каталоге отсутствуют данные для [nope]!\r\n(Поиск [Наименование] через [Код])"},
        {{1, nullptr}, "EU", "Значение текущей валюты = 0!"},
        {{1, &zeroRate}, "EU", "Значение текущей валюты = 0!"},
        // The group is looked up only when the article names one, and then it must exist.
        {inRoubles, "NOGRP", "В каталоге ценовых групп отсутствуют данные для группы [9]!"},
        // A currency the document has no rate for would give a negative price.
        {inRoubles, "USD", "В списке курсов документа отсутствует валюта [7]!"},
        {{7, &rates}, "EU", "В списке курсов документа отсутствует валюта [7]!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorText([&] { GetArticlePrice(cat, c.pricing, c.code, false); }), c.message)
            << c.code;
}

}  // namespace
}  // namespace dvk
