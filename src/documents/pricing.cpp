/*
 * Connects the workspace's pricing state to an order and applies it to material lists.
 * SetPricingContext and ClearPricingContext publish or withdraw the order's currency, rate list
 * and VAT. WorkspacePrices prices under whatever is published at the moment of the call, and
 * RepriceList and ListTotal recompute and add up row amounts.
 */
#include "documents/pricing.h"

#include "catalog/lookup/prices.h"
#include "catalog/workspace.h"
#include "documents/order.h"

namespace dvk {

Money WorkspacePrices::ArticlePrice(const std::string& articleId) {
    return GetArticlePrice(ws_.catalog, ws_.pricing, articleId, false);
}

void SetPricingContext(Workspace& ws, const TdvkOrder& order) {
    ws.pricing.CurOrderCurrency = order.CurCurrency;
    ws.pricing.CurOrderCurrencies = &order.Currencies;
    ws.CurOrderNDSTax = order.NDSTax;
}

void ClearPricingContext(Workspace& ws) {
    ws.pricing.CurOrderCurrency = 0;
    ws.pricing.CurOrderCurrencies = nullptr;
    ws.CurOrderNDSTax = 0;
}

void RepriceList(TdvkMatList& list, PriceSource& prices) {
    for (const auto& row : list) {
        row->Price = prices.ArticlePrice(row->ID);
        // The discounted price is reset to the list price, so any earlier discount is lost.
        row->DiscPrice = row->Price;
        row->Amount = row->Price * static_cast<double>(row->Quantity);
    }
}

Money ListTotal(const TdvkMatList& list) {
    Money total;
    for (const auto& row : list) total += row->Amount;
    return total;
}

}  // namespace dvk
