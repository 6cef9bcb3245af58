/*
 * Runs one sash's whole expansion inside a single read transaction. It checks that the sash has a
 * construction, fills the SashExpansion from the construction's catalog parameters, and expands
 * each complect slot and then the extra complects. It then runs the strike-plate, cover and
 * accessory passes, and finally drops items whose count is 0 and sorts the rest. Any exception
 * clears the complect's items before it is rethrown. RebuildItems clears first, so the expansion
 * does not append to old items.
 */
#include "engine/sash_fittings.h"

#include <algorithm>

#include "catalog/lookup/params.h"
#include "catalog/store/read_transaction.h"
#include "catalog/workspace.h"
#include "common/error.h"
#include "common/text.h"
#include "engine/complect_expansion.h"
#include "engine/derived_passes.h"
#include "engine/engine_messages.h"
#include "engine/sash_expansion.h"
#include "model/construction.h"

namespace dvk {
namespace {

// The sash's parameter record, direction code, stulp type, rebate size and neighbour.
void Prepare(SashExpansion& x, const TdvkConstruction& k, const ProfileColors& colors) {
    Catalog& catalog = x.Ws.catalog;
    // Only the two main-sash modes get a neighbour; in every other mode Adjacent stays null.
    if (k.FlugelMode == SashMode::TwoLeftMain || k.FlugelMode == SashMode::TwoRightMain)
        x.Adjacent = x.Sash.OtherFlugel();

    const FalzParams falz = GetFalzParams(catalog, k.FalzType, false);
    x.Params.ProfWidth = k.ProfWidth;
    x.Params.ProfThickness = k.ProfThickness;
    x.Params.FalzLuft = falz.FalzLuft;
    x.Params.FalzSize = falz.FalzSize;
    x.Params.FalzPos = falz.FalzPos;
    x.Params.DornMass = GetDornMass(catalog, x.Sash.DornType, false);
    x.Params.OpenType = GetOpenType(catalog, k.FlugelType, false);
    // A backset that is zero or negative stops the sash before any complect is expanded.
    if (!(x.Params.DornMass > 0)) throw Error(MsgNoDornMass());
    // Each of the three rebate values must be at least 1; any one below that raises the message
    // with all three.
    if (falz.FalzLuft < 1 || falz.FalzSize < 1 || falz.FalzPos < 1)
        throw Error(MsgNoFalzParams(falz.FalzLuft, falz.FalzSize, falz.FalzPos));

    const std::string& main = x.Comp.MainComplect;
    // The empty code is tested first, so no catalog lookup is made for an empty main complect.
    if (main.empty() || !catalog.Facts.Complect(main).Exists)
        throw Error(MsgComplectNotFound(main));
    x.Direct = catalog.Facts.Complect(main).Direct;

    // A single sash never reads the construction's stulp code and gets the constant instead.
    x.StulpType = k.FlugelMode == SashMode::Single ? kSingleSashStulpType
                                                   : GetStulpType(catalog, k.StulpType, false);
    const SizeMm size = x.Sash.GetFalzSize();
    x.FFB = size.Width;
    x.FFH = size.Height;
    x.Profile = colors;
}

void ExpandComplects(SashExpansion& x) {
    const TdvkFurnComp& c = x.Comp;
    for (ComplectSlot slot : kComplectSlots) {
        const std::string& code = c.SlotComplect(slot);
        // Slots are expanded in the order of kComplectSlots; only the main slot may use the user's
        // handle height.
        if (!code.empty())
            ExpandComplect(x, code, slot, slot == ComplectSlot::Main && c.UseUserHandleHeight);
    }
    for (const std::string& code : c.ExtraComplects)
        if (!code.empty()) ExpandComplect(x, code, ComplectSlot::Main, false);
}

void DropEmptyAndSort(TdvkFurnComp& comp) {
    auto& items = comp.Items;
    // This runs after the derived passes, so items that those passes left at count 0 are removed
    // too.
    std::erase_if(items, [](const auto& item) { return item->Count == 0; });
    std::vector<std::pair<std::string, std::unique_ptr<TdvkFurnItem>>> keyed;
    keyed.reserve(items.size());
    for (auto& item : items)
        keyed.emplace_back(TryToCp1251(item->ID).value_or(item->ID), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The list keeps its size, so each moved-from slot is refilled from the sorted pairs.
    for (size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[i].second);
}

}  // namespace

void ExpandSashFittings(Workspace& ws, TdvkFurnComp& comp, const ProfileColors& colors) {
    try {
        // One consistent reading of the catalog, and one lock of the store for the whole sash.
        ReadTransaction reading(ws.catalog.Db());
        // This is checked before the SashExpansion is built, because the SashExpansion holds a
        // reference to *comp.Flugel.
        if (!comp.Flugel || !comp.Flugel->Construction) throw Error(MsgSashWithoutConstruction());
        SashExpansion x(ws, comp, *comp.Flugel);
        Prepare(x, *comp.Flugel->Construction, colors);
        ExpandComplects(x);
        AddStrikePlates(x);
        AddCovers(x);
        AddAccessories(x);
        DropEmptyAndSort(comp);
    } catch (...) {
        // Items added before the failure, together with any items the complect already had, are
        // removed; handle heights changed by earlier rules are not put back.
        comp.ClearItems();
        throw;
    }
}

void RebuildItems(Workspace& ws, TdvkFurnComp& comp, const ProfileColors& colors) {
    comp.ClearItems();
    ExpandSashFittings(ws, comp, colors);
}

}  // namespace dvk
