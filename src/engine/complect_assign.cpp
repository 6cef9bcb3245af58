/*
 * Applies fittings choices to sashes and positions. For one sash, SetComplect creates a missing
 * complect, assigns systems and set (refreshing side attributes and rebuilding items), then runs
 * the passive-sash rule. PreviewComplect only copies codes and refreshes side attributes. Both
 * remove a complect they created when they fail. The position-level SetComplect writes the choice
 * onto the position, sets the main sash before the other one within one read transaction, and
 * reprices; SetComplectRestoring wraps it in a backup and restore.
 */
#include "engine/complect_assign.h"

#include <memory>

#include "catalog/store/read_transaction.h"
#include "catalog/workspace.h"
#include "common/memory_stream.h"
#include "engine/sash_fittings.h"
#include "engine/side_attributes.h"
#include "model/construction.h"
#include "model/price_source.h"

namespace dvk {
namespace {

// Copies the seven codes and the handle-height pair only; systems, properties and additional
// complects are left to the caller.
void CopyCodes(TdvkFurnComp& comp, const ComplectCodes& codes) {
    comp.MainComplect = codes.Main;
    comp.HingeComplect = codes.Hinge;
    comp.HandleComplect = codes.Handle;
    comp.LockComplect = codes.Lock;
    comp.CylinderComplect = codes.Cylinder;
    comp.DriveComplect = codes.Drive;
    comp.LatchComplect = codes.Latch;
    comp.UserHandleHeight = codes.HandleHeight;
    comp.UseUserHandleHeight = codes.UseHandleHeight;
}

// Frees the complect and resets the sides; false when the sash had none.
bool FreeComplect(TdvkFlugel& sash) {
    if (!sash.FurnComp) return false;
    sash.FurnComp.reset();
    // Sides are reset only when a complect was actually removed.
    ResetSides(sash, false);
    return true;
}

// Creates an empty complect for a sash without one; true when it did.
bool EnsureComplect(TdvkFlugel& sash) {
    if (sash.FurnComp) return false;
    // The new complect is given its sash, which Assign needs to refresh side attributes.
    sash.FurnComp = std::make_unique<TdvkFurnComp>(&sash);
    return true;
}

// The main sash of a two-sash position: the first one only with TwoLeftMain; with TwoRightMain
// (and a number no mode names) the second, as the passive-sash rule takes the first one as
// passive then.
TdvkFlugel& MainFlugel(TdvkConstruction& pos) {
    // Called only for two-sash modes: TwoLeftMain picks Flugel1, and any other mode picks Flugel2.
    return pos.FlugelMode == SashMode::TwoLeftMain ? *pos.Flugel1 : *pos.Flugel2;
}

}  // namespace

bool ComplectCodes::Empty() const {
    return Main.empty() && Hinge.empty() && Handle.empty() && Lock.empty() && Cylinder.empty() &&
           Drive.empty() && Latch.empty();
}

// A set carrying only a backset or property lines still counts as empty and removes the complect.
bool SashSet::Empty() const { return Codes.Empty() && ExtraComplects.empty(); }

ConstructionChoice StoredChoice(const TdvkConstruction& pos) {
    return {pos.FurnSys,   pos.ProfSys,    pos.Color,     pos.FalzType,
            pos.StulpType, pos.FlugelType, pos.ProfWidth, pos.ProfThickness};
}

SashSet StoredSet(const TdvkFlugel& sash) {
    SashSet set;
    set.DornType = sash.DornType;
    const TdvkFurnComp* c = sash.FurnComp.get();
    if (!c) return set;
    // The order follows ComplectCodes: main, hinge, handle, lock, cylinder, drive, latch, handle
    // height, flag.
    set.Codes = {c->MainComplect,  c->HingeComplect,    c->HandleComplect,
                 c->LockComplect,  c->CylinderComplect, c->DriveComplect,
                 c->LatchComplect, c->UserHandleHeight, c->UseUserHandleHeight};
    set.Properties = c->Properties;
    set.ExtraComplects = c->ExtraComplects;
    return set;
}

void Assign(Workspace& ws, TdvkFurnComp& comp, const FittingsSystems& systems, const SashSet& set,
            const ProfileColors& colors) {
    comp.FurnSys = systems.FurnSys;
    comp.ProfSys = systems.ProfSys;
    comp.Color = systems.Color;
    CopyCodes(comp, set.Codes);
    comp.Properties = set.Properties;
    comp.ExtraComplects = set.ExtraComplects;
    // Side attributes are refreshed only for a complect that has a sash; the items are rebuilt
    // either way.
    if (comp.Flugel) {
        CatalogLookups lookups(ws.catalog);
        ApplySideAttributes(*comp.Flugel, lookups);
    }
    RebuildItems(ws, comp, colors);
}

void AssignCodes(ModelCatalog& catalog, TdvkFurnComp& comp, const ComplectCodes& codes) {
    CopyCodes(comp, codes);
    if (comp.Flugel) ApplySideAttributes(*comp.Flugel, catalog);
}

void SetComplect(Workspace& ws, TdvkFlugel& sash, const FittingsSystems& systems,
                 const SashSet& set, const ProfileColors& colors) {
    // An empty set goes through ClearComplect, so the passive-sash rule still runs.
    if (set.Empty()) {
        ClearComplect(sash);
        return;
    }
    const bool created = EnsureComplect(sash);
    // The sash keeps this backset even if the assignment below fails; only a newly created
    // complect is removed again.
    sash.DornType = set.DornType;
    try {
        Assign(ws, *sash.FurnComp, systems, set, colors);
        ApplyPassiveSashRule(sash);
    } catch (...) {
        // ClearComplect also runs the passive-sash rule. When a newly created main-sash complect
        // fails, the passive sash therefore loses its complect too.
        if (created) ClearComplect(sash);
        throw;
    }
}

void PreviewComplect(ModelCatalog& catalog, TdvkFlugel& sash, const ComplectCodes& codes) {
    if (codes.Empty()) {
        FreeComplect(sash);
        return;
    }
    const bool created = EnsureComplect(sash);
    try {
        AssignCodes(catalog, *sash.FurnComp, codes);
    } catch (...) {
        // FreeComplect, unlike the SetComplect path, leaves the passive sash alone.
        if (created) FreeComplect(sash);
        throw;
    }
}

void ClearComplect(TdvkFlugel& sash) {
    FreeComplect(sash);
    ApplyPassiveSashRule(sash);
}

void ApplyPassiveSashRule(TdvkFlugel& sash) {
    TdvkConstruction* pos = sash.Construction;
    // A sash without a position, or in a single-sash position, has no passive partner.
    if (!pos || pos->FlugelMode == SashMode::Single) return;
    TdvkFlugel& passive = pos->FlugelMode == SashMode::TwoLeftMain ? *pos->Flugel2 : *pos->Flugel1;
    // When the passive sash itself is set or cleared, nothing happens here, so the rule never
    // reaches the main sash. This is also why the ClearComplect call below does not recurse
    // further.
    if (&passive == &sash || !passive.FurnComp) return;
    // The fittings systems are compared as exact strings.
    if (!sash.FurnComp || sash.FurnComp->FurnSys != passive.FurnComp->FurnSys)
        ClearComplect(passive);
}

void SetComplect(Workspace& ws, TdvkConstruction& pos, const ConstructionChoice& choice,
                 const SashSet& left, const SashSet& right, const ProfileColors& colors,
                 PriceSource& prices) {
    // One reading of the catalog for both sashes and the prices: one lock of the store.
    ReadTransaction reading(ws.catalog.Db());
    // The choice is written before the sashes are set and stays in place if a sash fails below.
    pos.FurnSys = choice.FurnSys;
    pos.ProfSys = choice.ProfSys;
    pos.Color = choice.Color;
    pos.FalzType = choice.FalzType;
    pos.StulpType = choice.StulpType;
    pos.FlugelType = choice.FlugelType;
    pos.ProfWidth = choice.ProfWidth;
    pos.ProfThickness = choice.ProfThickness;
    const FittingsSystems systems{choice.FurnSys, choice.ProfSys, choice.Color};
    if (pos.FlugelMode == SashMode::Single) {
        SetComplect(ws, *pos.Flugel1, systems, left, colors);
        // The second sash's complect is only freed: its sides are not reset and no passive rule
        // runs.
        ClearFlugelComplect(pos, 2);
    } else {
        // The other sash's rules read the main sash's items and handle heights.
        TdvkFlugel& main = MainFlugel(pos);
        // The left set always goes to Flugel1 and the right set to Flugel2, whichever of them is
        // main.
        const bool leftMain = &main == pos.Flugel1.get();
        SetComplect(ws, main, systems, leftMain ? left : right, colors);
        SetComplect(ws, leftMain ? *pos.Flugel2 : *pos.Flugel1, systems, leftMain ? right : left,
                    colors);
    }
    // Repricing happens only after both sashes have succeeded; a failure skips it.
    pos.RecalcPrice(prices);
}

void SetComplectRestoring(Workspace& ws, TdvkConstruction& pos, const ConstructionChoice& choice,
                          const SashSet& left, const SashSet& right, const ProfileColors& colors,
                          PriceSource& prices) {
    TSpecStream backup;
    // The backup is taken before any change, so restoring also undoes the choice fields.
    pos.Backup(backup);
    try {
        SetComplect(ws, pos, choice, left, right, colors, prices);
    } catch (...) {
        pos.Restore(backup);
        throw;
    }
}

void PreviewComplect(ModelCatalog& catalog, TdvkConstruction& pos, const ComplectCodes& left,
                     const ComplectCodes& right) {
    // A preview never runs the passive-sash rule. If the second sash fails, the first sash's
    // preview stays.
    PreviewComplect(catalog, *pos.Flugel1, left);
    if (pos.FlugelMode == SashMode::Single)
        ClearFlugelComplect(pos, 2);
    else
        PreviewComplect(catalog, *pos.Flugel2, right);
}

// Only releases the complect; sides and the passive-sash rule are untouched.
void ClearFlugelComplect(TdvkConstruction& pos, int sashNo) {
    (sashNo == 1 ? pos.Flugel1 : pos.Flugel2)->FurnComp.reset();
}

}  // namespace dvk
