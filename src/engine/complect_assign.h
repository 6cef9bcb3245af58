#pragma once
// Putting a fittings choice onto a position, as the fittings dialog does when it previews and
// when it is confirmed. It lives with the engine because confirming a choice re-expands the
// items of the sashes, main sash first, and reprices the position.
//
// Sets and codes: a sash's set is its seven complect codes (main, hinge, handle, lock,
// cylinder, drive, latch) with the user's handle height and flag, its backset code, its
// property lines ("%d=%s") and its additional complects. A set whose seven codes and
// additional complects are all empty removes the sash's complect.
//
// The passive-sash rule keeps a stulp pair consistent: whenever a sash's complect is set or
// removed, the passive sash (the second one with TwoLeftMain, the first one otherwise) loses
// its complect when the sash has none or one of another fittings system (exact comparison).
// Changing the passive sash never touches the main one.
//
// Failures: engine and lookup messages pass on as dvk::Error. A complect created by the
// failing call is removed again; anything else the call already changed stays, so callers
// that must leave the position as it was use SetComplectRestoring.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sash_expansion.h"
#include "model/model_catalog.h"

namespace dvk {

class PriceSource;
class TdvkConstruction;
class TdvkFlugel;
class TdvkFurnComp;
struct Workspace;

struct ComplectCodes {
    std::string Main, Hinge, Handle, Lock, Cylinder, Drive, Latch;
    int32_t HandleHeight = 0;      // mm
    bool UseHandleHeight = false;  // the handle sits at HandleHeight
    bool Empty() const;            // all seven codes empty
};

struct SashSet {
    ComplectCodes Codes;
    int32_t DornType = 0;
    std::vector<std::string> Properties;
    std::vector<std::string> ExtraComplects;
    bool Empty() const;  // no code and no additional complect
};

// What both sashes' complects share, taken from the position.
struct FittingsSystems {
    std::string FurnSys, ProfSys, Color;
};

// The position's catalog choices that the fittings dialog sets.
struct ConstructionChoice {
    std::string FurnSys, ProfSys, Color;
    int32_t FalzType = 0, StulpType = 0, FlugelType = 0;
    float ProfWidth = 0, ProfThickness = 0;
};

// The choice and sets a position carries now (a sash without complect has an empty set), so
// that it can be applied again as it stands.
ConstructionChoice StoredChoice(const TdvkConstruction& pos);
SashSet StoredSet(const TdvkFlugel& sash);

// The complect's Assign: copies systems and set (the set's backset is the sash's, not the
// complect's), refreshes the sash's side attributes and rebuilds the items. An engine error
// leaves the complect without items and passes on. The complect must belong to a sash.
void Assign(Workspace& ws, TdvkFurnComp& comp, const FittingsSystems& systems, const SashSet& set,
            const ProfileColors& colors);
// The complect's AssignCodes: copies only the codes and handle height, refreshes the side
// attributes; the items stay.
void AssignCodes(ModelCatalog& catalog, TdvkFurnComp& comp, const ComplectCodes& codes);

// A sash's SetComplect: an empty set removes the complect (ClearComplect); otherwise the
// complect is created when missing, the sash takes the set's backset, the complect is
// assigned and expanded, and the passive-sash rule runs.
void SetComplect(Workspace& ws, TdvkFlugel& sash, const FittingsSystems& systems,
                 const SashSet& set, const ProfileColors& colors);
// A sash's PreviewComplect: only codes and side attributes, never an expansion and never the
// other sash. Empty codes remove the complect and reset the sides as ClearComplect does, but
// without the passive-sash rule.
void PreviewComplect(ModelCatalog& catalog, TdvkFlugel& sash, const ComplectCodes& codes);
// Removes the sash's complect and resets its sides (keeping the handle position), then runs
// the passive-sash rule.
void ClearComplect(TdvkFlugel& sash);
void ApplyPassiveSashRule(TdvkFlugel& sash);

// The position's SetComplect: takes the choice, sets the main sash first and then the other
// one (a single sash: the first sash, and the second sash's complect is freed), then reprices
// the position.
void SetComplect(Workspace& ws, TdvkConstruction& pos, const ConstructionChoice& choice,
                 const SashSet& left, const SashSet& right, const ProfileColors& colors,
                 PriceSource& prices);
// SetComplect that leaves the position exactly as it was (restored from a backup taken before)
// when it fails; the failure passes on.
void SetComplectRestoring(Workspace& ws, TdvkConstruction& pos, const ConstructionChoice& choice,
                          const SashSet& left, const SashSet& right, const ProfileColors& colors,
                          PriceSource& prices);
// The position's PreviewComplect: the first sash, then the second one, or for a single sash
// the first one and the second sash's complect freed.
void PreviewComplect(ModelCatalog& catalog, TdvkConstruction& pos, const ComplectCodes& left,
                     const ComplectCodes& right);
// Frees the complect of the first sash (sashNo 1) or of the second (any other value); the
// sides stay as they are.
void ClearFlugelComplect(TdvkConstruction& pos, int sashNo);

}  // namespace dvk
