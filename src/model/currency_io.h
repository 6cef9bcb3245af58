#pragma once
// The currency record of the order file: the currency code, then the rate.
#include "catalog/currency_item.h"

namespace dvk {

class TSpecStream;

void WriteCurrencyItem(TSpecStream& s, const TdvkCurrencyItem& item);
TdvkCurrencyItem ReadCurrencyItem(TSpecStream& s);

}  // namespace dvk
