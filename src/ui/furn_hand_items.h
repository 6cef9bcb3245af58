#pragma once
// Hand corrections of a position's fitting items, as the item list page of the fittings
// dialog makes them. A hand-added article goes into the first sash's list (on a two-sash
// position too): it joins an item of that article that has no complect and the same length,
// comment and side, or else becomes a new item without complect and without trail.
#include "ui/change_furn_dlg.h"

namespace dvk {

class TdvkConstruction;
class TdvkFurnItem;

// Nothing happens for an empty article or a count of 0.
void AddHandItem(TdvkConstruction& pos, const FurnItemValues& values);
FurnItemValues ValuesOf(const TdvkFurnItem& item);
// Writes the values into the item; its complect code stays.
void ChangeHandItem(TdvkFurnItem& item, const FurnItemValues& values);
// Removes the item from whichever sash holds it; false when neither does.
bool RemoveHandItem(TdvkConstruction& pos, const TdvkFurnItem* item);

}  // namespace dvk
