#pragma once
// The parts catalog as a printed list (article, producer's number, name, unit, price and its
// currency), laid out by the report engine from the catalog dialog's own template. Each row
// of the table is one line; the table's current row is moved.
#include "reports/report_pages.h"

namespace dvk {

class Table;

// articles is Catalog.DB, currencies Currency.DB (the price's currency by name). Raises
// dvk::Error as the report engine does.
ReportDocument CatalogListReport(Table& articles, Table& currencies);

}  // namespace dvk
