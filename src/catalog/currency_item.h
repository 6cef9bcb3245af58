#pragma once
// A currency and the rate a document prices with. A rate list is a snapshot of the catalog's
// Currency.DB "Value" column (LoadRates), kept in order documents store it; every rate is
// relative to one common base.
#include <cstdint>
#include <vector>

namespace dvk {

struct TdvkCurrencyItem {
    int32_t ID = 0;  // currency code (Currency.DB ID)
    float Rate = 0;  // shown with four decimals
    bool operator==(const TdvkCurrencyItem&) const = default;
};

using TdvkCurrencyList = std::vector<TdvkCurrencyItem>;

// What prices are computed for: the active document's currency and its rate list (which the
// document owns; nullptr while no document has set one).
struct PricingContext {
    int32_t CurOrderCurrency = 0;
    const TdvkCurrencyList* CurOrderCurrencies = nullptr;
};

}  // namespace dvk
