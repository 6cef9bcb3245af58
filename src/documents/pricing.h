#pragma once
// Pricing for the document being worked on. The active document publishes its currency, rate
// list and VAT percent into the workspace; every price is then computed from the catalog's
// list prices (catalog/lookup_prices.h: conversion by the document's rates, price group
// Reduce_1) for that document, rounded to 1/10000 with ties to even.
//
// A price that cannot be computed throws dvk::Error with the pricing's message:
// "Значение текущей валюты = 0!" when the document currency has no rate (also with no rate
// list), "В каталоге отсутствуют данные для [<code>]!\r\n(Поиск [Наименование] через [Код])"
// for a missing article, the price group's message for a missing group.
#include <string>

#include "model/mat_list.h"
#include "model/price_source.h"

namespace dvk {

class TdvkOrder;
struct Workspace;

// Unit prices under the workspace's pricing context, at the moment of each call.
class WorkspacePrices final : public PriceSource {
public:
    explicit WorkspacePrices(Workspace& ws) : ws_(ws) {}
    Money ArticlePrice(const std::string& articleId) override;

private:
    Workspace& ws_;
};

// The order's currency, rate list and VAT become the pricing context. The workspace keeps a
// link to the order's rate list: publish again (or clear) before the order goes away.
void SetPricingContext(Workspace& ws, const TdvkOrder& order);
// No document: currency 0, VAT 0 and no rate list, so that nothing prices with the rates of a
// document that is gone.
void ClearPricingContext(Workspace& ws);

// Every row's Price and DiscPrice from prices and its Amount = Quantity x Price, rounded. The
// first price that fails throws; the rows before it are repriced, the others untouched.
void RepriceList(TdvkMatList& list, PriceSource& prices);
// The rows' amounts added in order.
Money ListTotal(const TdvkMatList& list);

}  // namespace dvk
