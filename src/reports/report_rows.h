#pragma once
// The plain exporters' view of a laid-out page: the texts of each band instance as one row,
// rows ordered top to bottom, cells left to right. A bar code is a cell holding its data. Lines,
// frames, pictures and sketches have no text and are left out, and so is a band instance that
// shows no text.
#include <string>
#include <vector>

#include "reports/report_pages.h"

namespace dvk {

struct ReportRow {
    std::string BandKind;
    std::vector<const PageObject*> Cells;  // text and bar code objects, by left edge, then top edge
};

[[nodiscard]] std::vector<ReportRow> PageRows(const ReportPage& page);

// A cell's text as a number when all of it reads as one: digits with an optional sign, a
// decimal comma or point, and blanks between thousands; no leading zero before further digits
// (article codes keep them and stay texts).
[[nodiscard]] bool ParseReportNumber(const std::string& text, double& value);

}  // namespace dvk
