/*
 * Implements the per-sash context: results of property conditions are cached per property key and
 * slot, an element's colour is chosen from the complect or the profile colours, and items are
 * added through the complect with the workspace's debug flag. It also holds the stulp-mask test
 * used by rules and sub-elements.
 */
#include "engine/sash_expansion.h"

#include "catalog/lookup/properties.h"
#include "catalog/workspace.h"
#include "common/values.h"
#include "model/furn_comp.h"

namespace dvk {

SashExpansion::SashExpansion(Workspace& workspace, TdvkFurnComp& complect, TdvkFlugel& flugel)
    : Ws(workspace), Comp(complect), Sash(flugel), Lookups(workspace.catalog) {}

bool SashExpansion::PropertiesAccept(int32_t propKey, ComplectSlot slot) {
    // The cache lives in this SashExpansion only, so a new sash expansion starts with an empty
    // one.
    const auto key = std::make_pair(propKey, slot);
    const auto it = accepted_.find(key);
    if (it != accepted_.end()) return it->second;
    const bool accepted = PropKeyMatches(Ws.catalog, propKey, Comp.Properties, slot);
    accepted_.emplace(key, accepted);
    return accepted;
}

bool SashExpansion::KeepsTrails() const { return Ws.DebugMode; }

const std::string& SashExpansion::ComplectColor() const { return Comp.Color; }

const std::string& SashExpansion::ElementColor(ColorSource colorCondition) const {
    switch (colorCondition) {
        case ColorSource::Complect:
            break;
        case ColorSource::OuterProfile:
            return Profile.Outer;
        case ColorSource::InnerProfile:
            return Profile.Inner;
        case ColorSource::ByOpening:
            // Opening type 1 takes the outer profile colour; every other opening type takes the
            // inner one.
            return Params.OpenType == 1 ? Profile.Outer : Profile.Inner;
    }
    return Comp.Color;  // also for a number the catalog holds beyond these
}

void SashExpansion::Add(const std::string& article, const std::string& complect, int32_t sideNo,
                        int32_t count, const std::string& comment, float length,
                        const std::string& trail) {
    Comp.AddItem(Lookups, article, complect, sideNo, count, comment, length, Ws.DebugMode, trail);
}

bool StulpMaskAccepts(int32_t mask, int32_t stulpType) {
    // Mask 0 or position 1 accepts every stulp type, including a negative one.
    if (mask == 0 || BitIsSet(static_cast<uint32_t>(mask), 1)) return true;
    // The stulp type is shifted by one, so the single-sash type 6 is tested at position 7, and
    // type 0 at position 1, which the line above already accepts.
    return stulpType >= 0 && BitIsSet(static_cast<uint32_t>(mask), stulpType + 1);
}

}  // namespace dvk
