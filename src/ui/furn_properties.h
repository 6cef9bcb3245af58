#pragma once
// The properties a sash's chosen complects offer (FrnProp.db joined with SysProp.DB), grouped
// into the seven complect slots, and the user's choices as the lines "<slot>=<SysProp ID>" the
// sash's fittings choice stores. A property is one decade of SysProp IDs (ID div 10 x 10):
// its values are the alternatives the user picks from.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dvk {

class Catalog;

inline constexpr int kSlotCount = 7;

struct PropValue {
    int32_t Id = 0;
    std::string Name;
};

struct Property {
    int Slot = 0;
    int32_t Decade = 0;
    std::string Caption;  // GroupName
    std::vector<PropValue> Values;
    int DefaultIndex = 0;     // the value marked Default, else the first
    std::string Tag() const;  // "<slot>=<decade>"
};

using SlotProperties = std::array<std::vector<Property>, kSlotCount>;

// The slots' properties for the seven PropKeys (0 for an empty slot). A row belongs to the
// highest slot carrying its key. Rows are taken in key, then ID order; FrnProp rows whose ID
// SysProp.DB lacks are left out and their IDs added to missing. onlySlot >= 0 fills that slot
// alone, from its own key (the others stay empty).
SlotProperties ReadSlotProperties(Catalog& catalog, const std::array<int32_t, kSlotCount>& keys,
                                  std::vector<int32_t>& missing, int onlySlot = -1);

// One user choice: the property's slot and decade and the value name shown.
struct PropChoice {
    int Slot = 0;
    int32_t Decade = 0;
    std::string ValueName;
};

// The stored line of each choice, its ID looked up by decade and name in SysProp.DB (left
// unfiltered); a name that is not found there gives no line.
std::vector<std::string> StoreChoices(Catalog& catalog, const std::vector<PropChoice>& choices);

// A stored line as slot and value ID; false for a line that is not "<digit>=<number>".
[[nodiscard]] bool ParseChoiceLine(const std::string& line, int& slot, int32_t& id);

// "Не найдены свойства [<ids>] в справочнике свойств (SysProp.DB)!" for the IDs given.
std::string MissingPropertiesMessage(const std::vector<int32_t>& ids);

}  // namespace dvk
