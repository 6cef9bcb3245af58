#pragma once
// The context of one sash's expansion, built once by ExpandSashFittings and handed to every
// complect, composite element and derived pass of that sash: the sash and its neighbour, the
// parameter record, the colours, the direction code of the main complect, the stulp type and
// the rebate size. Items are added only through Add, with the add-or-merge rule of the
// complect and debug mode deciding whether items merge and keep their trails.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "catalog/complect_slot.h"
#include "catalog/rule_codes.h"
#include "engine/furn_params.h"
#include "engine/sash_lookups.h"

namespace dvk {

struct Workspace;
class TdvkFlugel;
class TdvkFurnComp;

// The order's profile colours (InnerProfColor, OuterProfColor); the order lives above the
// engine, so whoever expands a sash hands them in.
struct ProfileColors {
    std::string Outer;
    std::string Inner;
};

// The stulp type a sash of a single-sash construction is expanded with, in place of the
// construction's stulp code.
inline constexpr int32_t kSingleSashStulpType = 6;

struct SashExpansion {
    SashExpansion(Workspace& workspace, TdvkFurnComp& complect, TdvkFlugel& flugel);

    Workspace& Ws;
    TdvkFurnComp& Comp;
    TdvkFlugel& Sash;
    TdvkFlugel* Adjacent = nullptr;  // the other sash of a two-sash construction
    SashLookups Lookups;
    FurnParams Params;
    ProfileColors Profile;
    int32_t Direct = 0;     // the main complect's direction code
    int32_t StulpType = 0;  // kSingleSashStulpType for a single-sash construction
    int32_t FFB = 0, FFH = 0;

    // Whether the property condition propKey holds for the sash's choices of slot
    // (PropKeyMatches): the catalog and the choices stay as they are while a sash expands,
    // so each pair is looked up once.
    bool PropertiesAccept(int32_t propKey, ComplectSlot slot);

    // Items keep trails (the way each was found) only in debug mode; elsewhere the trail is
    // not built at all.
    bool KeepsTrails() const;

    const std::string& ComplectColor() const;
    // The colour of an element by its rule's ColorCondition (catalog/rule_codes.h).
    const std::string& ElementColor(ColorSource colorCondition) const;

    void Add(const std::string& article, const std::string& complect, int32_t sideNo, int32_t count,
             const std::string& comment, float length, const std::string& trail);

private:
    std::map<std::pair<int32_t, ComplectSlot>, bool> accepted_;
};

// Whether a rule or sub-element with this stulp mask applies to a sash of stulp type s:
// mask 0 or bit 0 (any) set, or bit s set.
bool StulpMaskAccepts(int32_t mask, int32_t stulpType);

}  // namespace dvk
