#pragma once
// Turns a parsed filter into an SQL condition over a stored table, with every value bound as
// a parameter. The condition's text depends only on the filter's shape (fields, operators,
// and whether a comparison also admits fields without value), so statements built from it
// can be kept and reused for every filter of the same shape.
//
// A field without value compares as the empty text or 0: for "F op v", rows where F holds no
// value are admitted exactly when "0 op v" (or "'' op v") holds.
#include <string>
#include <vector>

#include "catalog/store/field_value.h"
#include "catalog/store/filter.h"
#include "catalog/store/schema.h"

namespace dvk {

struct SqlCondition {
    std::string Sql;                 // "" when the filter has no root (every row)
    std::vector<FieldValue> Params;  // in the order of the "?" in Sql
};

// Checks the filter against the fields of tableName and builds its condition. Unknown fields
// and comparisons of a text with a number raise dvk::Error quoting the filter.
SqlCondition FilterToSql(const FilterExpr& filter, const std::vector<FieldDef>& fields,
                         const std::string& tableName);

// "F = ?" for one field and value, with the same rule for fields without value (Locate).
SqlCondition EqualsToSql(const FieldDef& field, const FieldValue& value);
// Its parts, for a caller that keeps the condition's text: the value as it is bound (raises
// dvk::Error when it does not fit the field), and whether the condition also admits a field
// without value (the text differs then).
FieldValue EqualsParam(const FieldDef& field, const FieldValue& value);
bool EqualsAdmitsNoValue(const FieldDef& field, const FieldValue& param);

// The field of that name among fields (case-insensitive), or nullptr.
[[nodiscard]] const FieldDef* FindFieldIn(const std::vector<FieldDef>& fields,
                                          std::string_view name);

}  // namespace dvk
