#pragma once
// The read-only queries of the program that reach beyond one table's filter, or past the
// cursor of a table.
#include <cstdint>
#include <vector>

#include "catalog/store/row_set.h"

namespace dvk {

class Database;

// The fittings dialog's property query: every FrnProp.db row whose PropKey is one of
// propKeys, joined with the SysProp.DB row of the same ID. Fields: ID, GroupName, ValueName
// (from SysProp.DB), Default, PropKey (from FrnProp.db); rows ordered by PropKey, then ID.
// A FrnProp.db row without its SysProp.DB row is left out. Duplicate keys are harmless.
RowSet QueryPropertyValues(Database& catalog, const std::vector<int32_t>& propKeys);

// The print dialog's report catalog: every Report.db row with Group = group and, unless
// showAll, Use = 1; all fields, in table order.
RowSet QueryReportCatalog(Database& reports, int group, bool showAll);

// Every row of a stored table with all its fields, read in one statement, in file order:
// for a window that holds a whole table (walking a Table reads row by row).
RowSet QueryWholeTable(Database& db, const char* table);

}  // namespace dvk
