#include "catalog/lookup/properties.h"

#include <algorithm>
#include <charconv>

#include "catalog/catalog.h"
#include "catalog/store/filter_guard.h"
#include "common/error.h"

namespace dvk {
namespace {

int32_t ChoiceValue(const std::string& entry) {
    const std::string_view text = std::string_view(entry).substr(std::min<size_t>(2, entry.size()));
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw Error("'" + std::string(text) + "' не является целым числом");
    return value;
}

}  // namespace

bool PropKeyMatches(Catalog& catalog, int32_t propKey, const std::vector<std::string>& choices,
                    ComplectSlot slot) {
    Table& props = catalog.FrnProp;
    if (!props.Locate("PropKey", FieldValue(propKey))) return true;
    const char slotDigit = SlotDigit(slot);
    for (const auto& entry : choices) {
        if (entry.empty() || entry[0] != slotDigit) continue;
        const int32_t value = ChoiceValue(entry);
        if (props.Locate("PropKey;ID", {FieldValue(propKey), FieldValue(value)})) continue;
        const int32_t low = value / 10 * 10;
        FilterGuard filter(props, "PropKey = " + std::to_string(propKey) +
                                      " and ID >= " + std::to_string(low) + " and ID < " +
                                      std::to_string(low + 10));
        if (!props.IsEmpty()) return false;
    }
    return true;
}

}  // namespace dvk
