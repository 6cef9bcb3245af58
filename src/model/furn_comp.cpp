/*
 * Implements the item and complect operations: setting or clearing an item's values, looking up
 * the complect code of a slot, resetting the choice, adding items with merging, and reading
 * picture numbers and screen colours from the catalog. AddItem filters each new item, then either
 * grows an equal existing one or creates one whose back pointer names this complect. FindItem is
 * the merge test AddItem relies on.
 */
#include "model/furn_comp.h"

#include "common/owned_list.h"
#include "model/model_catalog.h"

namespace dvk {

void TdvkFurnItem::SetItem(const std::string& id, const std::string& parentComplect,
                           const std::string& history, float length, const std::string& comment,
                           int32_t count, int32_t sideNo) {
    // Built aside: the arguments may be this item's own values.
    FurnItemFields fields;
    if (!id.empty() && count != 0) {
        fields.ID = id;
        fields.ParentComplect = parentComplect;
        fields.History = history;
        fields.Length = length;
        fields.Comment = comment;
        fields.Count = count;
        fields.SideNo = sideNo;
    }
    // Assigning the whole base at once also resets Reserved1 to Reserved3 to 0, and an empty id or
    // a zero count leaves every value at its default.
    static_cast<FurnItemFields&>(*this) = std::move(fields);
}

// The door-closer slot maps to DriveComplect and the bolts slot to LatchComplect.
const std::string& TdvkFurnComp::SlotComplect(ComplectSlot slot) const {
    switch (slot) {
        case ComplectSlot::Main:
            return MainComplect;
        case ComplectSlot::Handle:
            return HandleComplect;
        case ComplectSlot::Hinges:
            return HingeComplect;
        case ComplectSlot::Lock:
            return LockComplect;
        case ComplectSlot::Cylinder:
            return CylinderComplect;
        case ComplectSlot::DoorCloser:
            return DriveComplect;
        case ComplectSlot::Bolts:
            return LatchComplect;
    }
    return MainComplect;  // not reached: every slot is named above
}

// Only complect codes count here; systems, colour and property lines do not make a choice
// non-empty.
bool TdvkFurnComp::IsEmpty() const {
    return MainComplect.empty() && HingeComplect.empty() && HandleComplect.empty() &&
           LockComplect.empty() && CylinderComplect.empty() && DriveComplect.empty() &&
           LatchComplect.empty() && ExtraComplects.empty();
}

void TdvkFurnComp::Reset() {
    // Defaulting the base sets every picture to 0 first, and the next line overrides those with -1
    // while the colours stay 0.
    static_cast<FurnCompFields&>(*this) = {};
    MainImage = HandleImage = HingeImage = DriveImage = ReservedImage = -1;
    ClearItems();
}

void TdvkFurnComp::ClearItems() { FreeListObjects(Items); }

void TdvkFurnComp::AddItem(ModelCatalog& catalog, const std::string& id,
                           const std::string& parentComplect, int32_t sideNo, int32_t count,
                           const std::string& comment, float length, bool noMerge,
                           const std::string& history) {
    // These checks run before merging, so a virtual article never creates or grows an item.
    if (id.empty() || count == 0 || catalog.IsVirtualArticle(id)) return;
    if (!noMerge) {
        const int found = FindItem(id, parentComplect, length, sideNo, comment);
        if (found >= 0) {
            // The merged item keeps its own history and comment; only its count grows.
            Items[found]->AddCount(count);
            return;
        }
    }
    auto item = std::make_unique<TdvkFurnItem>(this);
    // An item added with merging allowed gets an empty history, even when a history was passed.
    item->SetItem(id, parentComplect, noMerge ? history : std::string(), length, comment, count,
                  sideNo);
    Items.push_back(std::move(item));
}

// Lengths compare with ==, so 1000.0 and 1000.0001 stay separate items.
int TdvkFurnComp::FindItem(std::string_view id, std::string_view parentComplect, float length,
                           int32_t sideNo, std::string_view comment) const {
    for (size_t i = 0; i < Items.size(); ++i) {
        const TdvkFurnItem& it = *Items[i];
        if (it.ID == id && it.ParentComplect == parentComplect && it.Length == length &&
            it.SideNo == sideNo && it.Comment == comment)
            return static_cast<int>(i);
    }
    return -1;
}

int TdvkFurnComp::FindItemByID(std::string_view id) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i]->ID == id) return static_cast<int>(i);
    return -1;
}

void TdvkFurnComp::ComputePictures(ModelCatalog& catalog) {
    MainImage = catalog.GetComplectImage(MainComplect);
    HandleImage = catalog.GetComplectImage(HandleComplect);
    DriveImage = catalog.GetComplectImage(DriveComplect);
    HandleColor = catalog.GetComplectScrColor(HandleComplect);
    DriveColor = catalog.GetComplectScrColor(DriveComplect);
    // With a hinge complect, its own picture and colour are used; without one, the hinge takes the
    // main complect's colour and picture 20.
    if (!HingeComplect.empty()) {
        HingeColor = catalog.GetComplectScrColor(HingeComplect);
        HingeImage = catalog.GetComplectImage(HingeComplect);
    } else {
        HingeColor = catalog.GetComplectScrColor(MainComplect);
        HingeImage = 20;
    }
}

}  // namespace dvk
