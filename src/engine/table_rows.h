#pragma once
// Reading the rows a filter selects from a shared catalog table into plain values, with the
// filter removed again on every way out (also when a row cannot be read).
#include <string>
#include <vector>

#include "catalog/store/filter_guard.h"
#include "catalog/store/table.h"

namespace dvk {

template <class Read>
auto RowsWhere(Table& table, const std::string& filter, Read read) {
    std::vector<decltype(read(table))> rows;
    FilterGuard guard(table, filter);
    for (bool ok = table.First(); ok; ok = table.Next()) rows.push_back(read(table));
    return rows;
}

// A whole text as a decimal int32: blanks around it and a sign allowed, nothing else.
bool ParseInt32(const std::string& text, int32_t& value);

}  // namespace dvk
