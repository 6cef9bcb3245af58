/*
 * Seeds a new order from the settings' defaults for systems, hardware codes, currency, price group
 * and VAT. When a catalog is given, it also sets the default systems' base colours and loads the
 * currency rates.
 */
#include "ui/order_defaults.h"

#include "app/setup.h"
#include "catalog/lookup/currency.h"
#include "catalog/lookup/systems.h"
#include "documents/order.h"

namespace dvk {

void ApplyNewOrderDefaults(TdvkOrder& order, const TdvkSetup& setup, Catalog* catalog) {
    order.ProfSys = setup.DefProfSys;
    order.FurnSys = setup.DefFurnSys;
    // Without a catalog the colours stay empty and the rate list is not loaded. Both profile sides
    // take the profile system's base colour.
    const std::string profColor = catalog ? GetSystemBaseColor(*catalog, setup.DefProfSys) : "";
    order.InnerProfColor = order.OuterProfColor = profColor;
    order.FurnColor = catalog ? GetSystemBaseColor(*catalog, setup.DefFurnSys) : "";
    order.Handle = setup.DefHandle;
    order.FalzType = setup.DefFalzType;
    order.DornType = setup.DefDornType;
    order.StulpType = setup.DefStulpFalzType;
    order.FlugelType = setup.DefFlugelType;
    order.Material = setup.DefMaterial;
    order.CurCurrency = setup.CurCurrency;
    order.PriceGrpNo = setup.PriceGrpNo;
    order.NDSTax = setup.NDSTax;
    order.TotalNDS = setup.TotalNDS;
    order.ShowIncludingNDS = setup.ShowIncludingNDS;
    if (catalog) LoadRates(*catalog, order.Currencies);
}

}  // namespace dvk
