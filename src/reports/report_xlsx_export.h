#pragma once
// The spreadsheet form of a laid-out report: one sheet named after the report, a row per band
// instance (report_rows.h), the cells in the order of their left edges; a text that reads as a
// number is written as a number. Returns the bytes of the .xlsx file; throws dvk::Error when
// the workbook cannot be made.
#include <string>

#include "reports/report_pages.h"

namespace dvk {

[[nodiscard]] std::string ReportXlsx(const ReportDocument& doc);

}  // namespace dvk
