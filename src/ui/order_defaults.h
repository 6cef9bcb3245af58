#pragma once
// What a new order takes from the settings (systems, colours, codes, currency, price group,
// VAT) and, when the catalog is open, its rate list from the catalog's currency table. The
// colours are the base colours of the default systems ("" for a system not listed).
namespace dvk {

class Catalog;
class TdvkOrder;
class TdvkSetup;

void ApplyNewOrderDefaults(TdvkOrder& order, const TdvkSetup& setup, Catalog* catalog);

}  // namespace dvk
