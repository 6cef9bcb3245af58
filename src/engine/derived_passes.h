#pragma once
// The passes that complete a sash's items once all its complects are expanded: strike plates
// for the frame (FrnSchl.DB, chosen by article selection), covers in the fittings colour
// (FrnAbd.DB, with the colourless rows as fallback) and accessories (FrnDop.DB), run in this
// order. Each pass visits, by position, the items present when it starts: items it appends
// are not visited by it, and an item's count is read when it is visited, so a merge into an
// item not yet visited raises the count used for it. A later pass sees what earlier passes
// added (strike plates get covers; covers and strike plates get accessories).
//
// Every derived item inherits the complect, side and comment of the item it derives from;
// counts are the row's Number times the item's count. Property conditions of strike-plate and
// accessory rows read the choices of the main complect slot, whatever slot the item came
// from. A strike plate that has candidate articles but no matching one stops the expansion
// with article selection's message.
#include <cstdint>
#include <string>

namespace dvk {

struct SashExpansion;

void AddStrikePlates(SashExpansion& x);
void AddCovers(SashExpansion& x);
void AddAccessories(SashExpansion& x);

// Whether a strike-plate element of common group `group` belongs to the fittings system
// `furnSys`: a group that is not a multiple of 100 names one system, a multiple of 100 a
// family (the system's hundreds). A group of 0, or a system code that is not a number,
// accepts every element.
bool SystemFamilyAccepts(int32_t group, const std::string& furnSys);

}  // namespace dvk
