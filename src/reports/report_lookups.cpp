/*
 * Finds catalog rows by an ID given as text. FindSysProp reads the trimmed text as a whole 64-bit
 * number first. FindFurnItem uses the text as it stands.
 */
#include "reports/report_lookups.h"

#include <charconv>

#include "catalog/catalog.h"
#include "common/text.h"

namespace dvk {

bool FindSysProp(Catalog& catalog, const std::string& id) {
    const std::string text = Trim(id);
    int64_t key = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
    // " 12 " finds row 12, while "12a", "" or an out-of-range number finds nothing.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    return catalog.SysProp.Locate("ID", FieldValue(static_cast<long long>(key)));
}

bool FindFurnItem(Catalog& catalog, const std::string& id) {
    return !id.empty() && catalog.FrnItem.Locate("ID", FieldValue(id));
}

}  // namespace dvk
