/*
 * Picks the fields that locate a row for write-back, and compares field values as the store would
 * normalize them.
 */
#include "catalog/import/source_write.h"

#include "catalog/store/stored_columns.h"
#include "common/error.h"

namespace dvk {

std::vector<std::string> RowFinderFields(const TableDef& def) {
    if (!def.Key.empty()) return def.Key;
    if (!def.Indexes.empty()) return def.Indexes.front().Fields;
    return {};
}

bool SameStoredValue(const FieldDef& f, const FieldValue& a, const FieldValue& b) {
    try {
        return NormalizeForField(f, a) == NormalizeForField(f, b);
    } catch (const Error&) {
        // If either value cannot be normalized, the raw values are compared instead, so two
        // identical unnormalizable values still match.
        return a == b;
    }
}

}  // namespace dvk
