#pragma once
// The text formats of a laid-out report, built from its band rows (report_rows.h), as the bytes
// of the file (UTF-8).
#include <string>

#include "reports/report_pages.h"

namespace dvk {

// One document, a table per page, a row per band instance, texts escaped.
[[nodiscard]] std::string ReportHtml(const ReportDocument& doc);
// A monospace sheet: each row's texts at the columns of their left edges (kTextMmPerColumn mm
// a column), pushed right past a neighbour they would overwrite; pages divided by a form feed.
[[nodiscard]] std::string ReportPlainText(const ReportDocument& doc);
// A line per band instance (CR LF), ";" between cells, quoted as RFC 4180 with ";".
[[nodiscard]] std::string ReportCsv(const ReportDocument& doc);

inline constexpr double kTextMmPerColumn = 2.0;

}  // namespace dvk
