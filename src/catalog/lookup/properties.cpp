#include "catalog/lookup/properties.h"

#include <algorithm>
#include <charconv>

#include "catalog/catalog.h"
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
    // The condition's values, read once: whether the list exists, names the chosen value, or
    // names another value of its decade (the filter "PropKey = k and ID >= low and ID < low + 10").
    const std::vector<int64_t>& ids = catalog.Facts.PropertyValues(propKey);
    if (ids.empty()) return true;
    const char slotDigit = SlotDigit(slot);
    for (const auto& entry : choices) {
        if (entry.empty() || entry[0] != slotDigit) continue;
        const int32_t value = ChoiceValue(entry);
        if (std::find(ids.begin(), ids.end(), value) != ids.end()) continue;
        const int64_t low = value / 10 * 10;
        if (std::any_of(ids.begin(), ids.end(),
                        [&](int64_t id) { return id >= low && id < low + 10; }))
            return false;
    }
    return true;
}

}  // namespace dvk
