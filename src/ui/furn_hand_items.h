#pragma once
// Hand corrections of a position's fitting items, as the specification page of the fittings
// dialog makes them. A hand-added article goes into the first sash's list (on a two-sash
// position too): it joins an item of that article that has no complect and the same length,
// comment and side, or else becomes a new item without complect and without trail.
#include <cstdint>
#include <string>

namespace dvk {

class TdvkConstruction;
class TdvkFurnItem;

struct HandItem {
    std::string Article;
    int32_t Count = 1;
    double Length = 0;  // mm
    std::string Comment;
    int32_t Side = 0;
};

// Nothing happens for an empty article or a count of 0.
void AddHandItem(TdvkConstruction& pos, const HandItem& values);
HandItem ValuesOf(const TdvkFurnItem& item);
// Writes the values into the item; its complect code stays.
void ChangeHandItem(TdvkFurnItem& item, const HandItem& values);
// Removes the item from whichever sash holds it; false when neither does.
bool RemoveHandItem(TdvkConstruction& pos, const TdvkFurnItem* item);

}  // namespace dvk
