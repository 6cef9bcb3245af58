#include "catalog/lookup/prices.h"

#include <cmath>

#include "catalog/catalog.h"
#include "catalog/lookup/articles.h"
#include "catalog/lookup/currency.h"
#include "common/error.h"

namespace dvk {
namespace {

// Rounds a count of 1/10000 units to the nearest whole count, ties to even; a price beyond the
// range of money (a rate gone wild) is an error, not a wrapped amount.
Money RoundUnits(long double units) { return Money::FromUnitsRounded(units); }

// The rate of a currency that must be in the list (a list is there).
double ListedRate(const PricingContext& pricing, int32_t id) {
    const double rate = GetRate(pricing.CurOrderCurrencies, id);
    if (rate < 0 && GetRateIndex(pricing.CurOrderCurrencies, id) < 0)
        throw Error("В списке курсов документа отсутствует валюта [" + std::to_string(id) + "]!");
    return rate;
}

}  // namespace

Money ConvertPrice(const PricingContext& pricing, int32_t articleCurrency, Money docRate,
                   Money price) {
    const float rate = static_cast<float>(ListedRate(pricing, articleCurrency));
    if (docRate.IsZero()) throw Error("Значение текущей валюты = 0!");
    return RoundUnits(static_cast<long double>(price.Units()) * rate / docRate.Units() *
                      Money::kScale);
}

Money GetArticlePrice(Catalog& catalog, const PricingContext& pricing, const std::string& code,
                      bool quiet) {
    if (!FindArticle(catalog, code)) {
        if (quiet) return Money();
        throw Error(NoArticleDataMessage(code, "Наименование"));
    }
    const Money docRate = RoundUnits(
        static_cast<long double>(ListedRate(pricing, pricing.CurOrderCurrency)) * Money::kScale);
    const Table& article = catalog.Articles;
    const auto currency = static_cast<int32_t>(article.FieldAsInteger("Currency"));
    const Money listPrice = article.FieldAsMoney("Price");
    const auto group = static_cast<int32_t>(article.FieldAsInteger("PriceGrp"));
    const Money converted = ConvertPrice(pricing, currency, docRate, listPrice);
    if (group == 0) return converted;
    const Money reduce = RoundUnits(
        static_cast<long double>(GetPriceGroupReduce(catalog, group, 0)) * Money::kScale);
    const long double c = converted.Units(), d = reduce.Units();
    return RoundUnits((c * d / 100 + c * Money::kScale) / Money::kScale);
}

}  // namespace dvk
