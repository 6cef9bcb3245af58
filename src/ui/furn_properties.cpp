/*
 * Reads a sash's complect properties from the catalog. FrnProp rows for the wanted PropKeys are
 * fetched and sorted, then joined by ID with a full read of SysProp for group and value names.
 * They are grouped into per-slot Property lists, where each run of rows sharing a decade becomes
 * one property. In the other direction, shown choices become "<slot>=<ID>" lines through a SysProp
 * lookup by name, and ParseChoiceLine splits such a line again. IDs present in FrnProp but absent
 * from SysProp are collected for MissingPropertiesMessage.
 */
#include "ui/furn_properties.h"

#include <algorithm>
#include <map>
#include <set>

#include "catalog/catalog.h"
#include "engine/table_rows.h"
#include "ui/furn_filters.h"

namespace dvk {
namespace {

struct PropRow {
    int32_t Id = 0, PropKey = 0;
    bool Default = false;
};

// Builds an or-joined filter: keys {5, 9} give "PropKey=5 or PropKey=9". The set lists each key
// once and in ascending order.
std::vector<PropRow> ReadFrnProp(Catalog& catalog, const std::set<int32_t>& keys) {
    std::string filter;
    for (int32_t key : keys)
        filter += (filter.empty() ? "PropKey=" : " or PropKey=") + std::to_string(key);
    auto rows = RowsWhere(catalog.FrnProp, filter, [](Table& t) {
        return PropRow{static_cast<int32_t>(t.FieldAsInteger("ID")),
                       static_cast<int32_t>(t.FieldAsInteger("PropKey")),
                       t.FieldAsInteger("Default") == 1};
    });
    // Ordering by key, then ID puts every decade's rows next to each other, and the grouping in
    // ReadSlotProperties depends on that.
    std::stable_sort(rows.begin(), rows.end(), [](const PropRow& a, const PropRow& b) {
        return a.PropKey != b.PropKey ? a.PropKey < b.PropKey : a.Id < b.Id;
    });
    return rows;
}

struct SysPropRow {
    std::string GroupName, ValueName;
};

std::map<int32_t, SysPropRow> ReadSysProp(Catalog& catalog) {
    std::map<int32_t, SysPropRow> out;
    Table& t = catalog.SysProp;
    // The whole table is read into a map keyed by ID; for a repeated ID, emplace keeps the first
    // row.
    for (bool ok = t.First(); ok; ok = t.Next())
        out.emplace(static_cast<int32_t>(t.FieldAsInteger("ID")),
                    SysPropRow{t.FieldAsString("GroupName"), t.FieldAsString("ValueName")});
    return out;
}

// The slot a key's rows go to: the highest one carrying it.
int SlotOfKey(const std::array<int32_t, kSlotCount>& keys, int32_t key, int onlySlot) {
    // With onlySlot set, only that slot's own key counts, and rows for any other key get -1 and
    // are skipped.
    if (onlySlot >= 0) return keys[onlySlot] == key ? onlySlot : -1;
    // The scan runs from the last slot, so a key carried by both slot 1 and slot 4 goes to slot 4.
    for (int slot = kSlotCount - 1; slot >= 0; --slot)
        if (keys[slot] == key) return slot;
    return -1;
}

}  // namespace

std::string Property::Tag() const { return std::to_string(Slot) + "=" + std::to_string(Decade); }

SlotProperties ReadSlotProperties(Catalog& catalog, const std::array<int32_t, kSlotCount>& keys,
                                  std::vector<int32_t>& missing, int onlySlot) {
    SlotProperties out;
    std::set<int32_t> wanted;
    // Without onlySlot, all seven keys are wanted, including 0 for empty slots; the set collapses
    // duplicates.
    if (onlySlot >= 0)
        wanted.insert(keys[onlySlot]);
    else
        wanted.insert(keys.begin(), keys.end());
    const auto sysProp = ReadSysProp(catalog);
    for (const PropRow& row : ReadFrnProp(catalog, wanted)) {
        const int slot = SlotOfKey(keys, row.PropKey, onlySlot);
        if (slot < 0) continue;
        const auto found = sysProp.find(row.Id);
        // The ID is appended once per such row; missing is only added to here, never cleared.
        if (found == sysProp.end()) {
            missing.push_back(row.Id);
            continue;
        }
        // Integer division drops the last digit: ID 1237 gives decade 1230.
        const int32_t decade = row.Id / 10 * 10;
        auto& props = out[slot];
        // Consecutive rows of one decade form one property.
        if (props.empty() || props.back().Decade != decade)
            props.push_back({slot, decade, found->second.GroupName, {}, -1});
        Property& p = props.back();
        // DefaultIndex starts at -1, so only the first Default row of a property counts. With rows
        // 1231, 1232 (Default) and 1233 (Default) it becomes 1.
        if (row.Default && p.DefaultIndex < 0) p.DefaultIndex = static_cast<int>(p.Values.size());
        p.Values.push_back({row.Id, found->second.ValueName});
    }
    // A property with no Default row still has -1, which is raised to 0, its first value.
    for (auto& props : out)
        for (auto& p : props) p.DefaultIndex = std::max(p.DefaultIndex, 0);
    return out;
}

std::vector<std::string> StoreChoices(Catalog& catalog, const std::vector<PropChoice>& choices) {
    std::vector<std::string> lines;
    for (const PropChoice& c : choices) {
        const auto ids = RowsWhere(catalog.SysProp, PropertyValueFilter(c.Decade, c.ValueName),
                                   [](Table& t) { return t.FieldAsInteger("ID"); });
        // Only the first matching ID is stored, and a name that is not found gives no line, so
        // there may be fewer lines than choices.
        if (!ids.empty()) lines.push_back(std::to_string(c.Slot) + "=" + std::to_string(ids[0]));
    }
    return lines;
}

bool ParseChoiceLine(const std::string& line, int& slot, int32_t& id) {
    // Accepts slot digits 0 to 6 only, matching kSlotCount, and needs at least one character after
    // '='.
    if (line.size() < 3 || line[0] < '0' || line[0] > '6' || line[1] != '=') return false;
    const std::string number = line.substr(2);
    // Nine digits at most keeps the value within int32 range (999999999 fits), so stoi below
    // cannot overflow.
    if (number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9)
        return false;
    slot = line[0] - '0';
    id = std::stoi(number);
    return true;
}

std::string MissingPropertiesMessage(const std::vector<int32_t>& ids) {
    std::string list;
    // IDs are joined by ", " in the order collected: {1231, 1240} gives "1231, 1240".
    for (int32_t id : ids) list += (list.empty() ? "" : ", ") + std::to_string(id);
    return "Не найдены свойства [" + list + "] в справочнике свойств (SysProp.DB)!";
}

}  // namespace dvk
