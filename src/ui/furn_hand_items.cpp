/*
 * Applies hand edits to a position's fitting items. Adding merges into a matching item without
 * complect in the first sash or appends a new one; changing overwrites an item's editable fields;
 * removing searches both sashes by pointer. ValuesOf and ChangeHandItem read and write the same
 * five fields.
 */
#include "ui/furn_hand_items.h"

#include <algorithm>
#include <memory>

#include "model/construction.h"

namespace dvk {

void AddHandItem(TdvkConstruction& pos, const FurnItemValues& v) {
    if (v.Article.empty() || v.Count == 0) return;
    // Assumes Flugel1 exists; the first sash's component list is created on first use.
    TdvkFlugel& sash = *pos.Flugel1;
    if (!sash.FurnComp) sash.FurnComp = std::make_unique<TdvkFurnComp>(&sash);
    TdvkFurnComp& comp = *sash.FurnComp;
    const float length = static_cast<float>(v.Length);
    for (const auto& item : comp.Items) {
        // Only items without ParentComplect merge, so lines made by a complect keep their counts;
        // length is compared as float after the same conversion the new item gets.
        if (item->ID == v.Article && item->ParentComplect.empty() && item->Length == length &&
            item->Comment == v.Comment && item->SideNo == v.Side) {
            item->AddCount(v.Count);
            return;
        }
    }
    auto item = std::make_unique<TdvkFurnItem>(&comp);
    item->SetItem(v.Article, "", "", length, v.Comment, v.Count, v.Side);
    comp.Items.push_back(std::move(item));
}

FurnItemValues ValuesOf(const TdvkFurnItem& item) {
    return {item.ID, item.Count, item.Length, item.Comment, item.SideNo};
}

void ChangeHandItem(TdvkFurnItem& item, const FurnItemValues& v) {
    item.ID = v.Article;
    item.Count = v.Count;
    item.Length = static_cast<float>(v.Length);
    item.Comment = v.Comment;
    item.SideNo = v.Side;
}

bool RemoveHandItem(TdvkConstruction& pos, const TdvkFurnItem* item) {
    // Flugel2 may be null on a single-sash position; it is skipped like a sash without a component
    // list.
    for (TdvkFlugel* sash : {pos.Flugel1.get(), pos.Flugel2.get()}) {
        if (!sash || !sash->FurnComp) continue;
        auto& items = sash->FurnComp->Items;
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&](const auto& p) { return p.get() == item; });
        if (found != items.end()) {
            items.erase(found);
            return true;
        }
    }
    return false;
}

}  // namespace dvk
