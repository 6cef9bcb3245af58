#pragma once
// Unit prices of articles in the currency of the document being priced. Catalog prices are
// list prices in each article's own currency; the document's rate list converts them, and the
// article's price group (its Reduce_1 column) raises or lowers the result. Every result is
// rounded to 1/10000 with ties to even.
//
// A currency missing from the rate list would turn every price into a negative one; instead
// it raises "В списке курсов документа отсутствует валюта [<id>]!". With no rate list at all
// the document's rate counts as 0.
#include <cstdint>
#include <string>

#include "catalog/currency_item.h"
#include "common/money.h"

namespace dvk {

class Catalog;

// price (in currency articleCurrency) × its rate ÷ docRate. docRate 0 raises
// "Значение текущей валюты = 0!".
Money ConvertPrice(const PricingContext& pricing, int32_t articleCurrency, Money docRate,
                   Money price);

// The article's unit price in the document currency. A missing article gives 0 when quiet and
// otherwise raises "В каталоге отсутствуют данные для [<code>]!\r\n(Поиск [Наименование] через
// [Код])"; a missing price group raises its message (lookup_currency.h).
Money GetArticlePrice(Catalog& catalog, const PricingContext& pricing, const std::string& code,
                      bool quiet);

}  // namespace dvk
