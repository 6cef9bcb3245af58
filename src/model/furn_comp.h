#pragma once
// The fittings choice of one sash (TdvkFurnComp) and the fitting items the selection engine
// produced from it (TdvkFurnItem). Each complect code fills one complect slot
// (catalog/complect_slot.h); additional complects expand like the main slot. Property choices
// are lines "%d=%s" (slot digit, SysProp ID).
// A complect owns its items; items point back to their complect, the complect to its sash.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/complect_slot.h"

namespace dvk {

class ModelCatalog;
class TSpecStream;
class TdvkFlugel;
class TdvkFurnComp;

// The values of the item record, in file order, kept together so that clearing an item
// cannot miss one. Write and Read still name each value: one added here must be added to
// both, which the item round-trip test checks.
struct FurnItemFields {
    std::string ID;    // article code
    float Length = 0;  // cut length in mm; 0 for articles counted in pieces
    int32_t Count = 0;
    std::string History;  // which rule produced the item (kept only without merging)
    std::string Comment;
    int32_t SideNo = 0;  // 1-based side of the sash; 0 none
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;
    int32_t Reserved3 = 0;
    std::string ParentComplect;

    bool operator==(const FurnItemFields&) const = default;
};

class TdvkFurnItem : public FurnItemFields {
public:
    explicit TdvkFurnItem(TdvkFurnComp* comp = nullptr) : Comp(comp) {}

    TdvkFurnComp* Comp = nullptr;

    // Sets the item; an empty id or a count of 0 clears it instead (texts empty, numbers 0).
    void SetItem(const std::string& id, const std::string& parentComplect,
                 const std::string& history, float length, const std::string& comment,
                 int32_t count, int32_t sideNo);
    void AddCount(int32_t n) { Count += n; }

    // The item record of the order file; values a file of that version lacks keep their
    // defaults (empty texts, 0).
    void Write(TSpecStream& s) const;
    void Read(TSpecStream& s, std::string_view version);
};

// The values of the complect record, in file order (the items follow them in the file and
// belong to TdvkFurnComp), kept together so that Reset cannot miss one. Write and Read still
// name each value: one added here must be added to both, which the complect round-trip test
// checks.
struct FurnCompFields {
    std::string FurnSys;
    std::string ProfSys;
    std::string Color;
    std::string MainComplect;
    std::string HingeComplect;
    std::string HandleComplect;
    int32_t UserHandleHeight = 0;
    bool UseUserHandleHeight = false;
    std::string LockComplect;
    std::string CylinderComplect;
    std::string DriveComplect;
    std::string LatchComplect;
    int32_t MainImage = 0;
    int32_t HandleImage = 0;
    int32_t HingeImage = 0;
    int32_t DriveImage = 0;
    int32_t ReservedImage = 0;
    int32_t HandleColor = 0;
    int32_t HingeColor = 0;
    int32_t DriveColor = 0;
    int32_t ReservedColor = 0;
    std::vector<std::string> Properties;
    std::vector<std::string> ExtraComplects;

    bool operator==(const FurnCompFields&) const = default;
};

class TdvkFurnComp : public FurnCompFields {
public:
    explicit TdvkFurnComp(TdvkFlugel* flugel = nullptr) : Flugel(flugel) {}

    std::vector<std::unique_ptr<TdvkFurnItem>> Items;  // in the order the engine added them
    TdvkFlugel* Flugel = nullptr;

    // The complect code chosen for slot; "" when none.
    const std::string& SlotComplect(ComplectSlot slot) const;
    // No complect code and no additional complect is chosen.
    bool IsEmpty() const;
    // Back to no choice: codes and systems empty, pictures -1, colours 0, lists and items gone.
    void Reset();
    void ClearItems();

    // The engine's only way to add an item. Nothing is added for an empty id, a count of 0
    // or a virtual article. Unless noMerge, an item equal in id, parent complect, length,
    // side and comment grows by count instead, and a new item gets no history.
    void AddItem(ModelCatalog& catalog, const std::string& id, const std::string& parentComplect,
                 int32_t sideNo, int32_t count, const std::string& comment, float length,
                 bool noMerge, const std::string& history);
    // Index of the first item equal in all five (texts exactly, the length exactly), or -1.
    [[nodiscard]] int FindItem(std::string_view id, std::string_view parentComplect, float length,
                               int32_t sideNo, std::string_view comment) const;
    // Index of the first item with this article code, or -1.
    [[nodiscard]] int FindItemByID(std::string_view id) const;

    // The picture numbers and screen colours of the chosen complects, from the catalog;
    // without a hinge complect the hinge picture is 20 and the colour the main complect's.
    void ComputePictures(ModelCatalog& catalog);

    // The complect record of the order file (no version-dependent values of its own; the
    // version is handed to the items).
    void Write(TSpecStream& s) const;
    void Read(TSpecStream& s, std::string_view version);
};

}  // namespace dvk
