#pragma once
// How values print in report texts: the default display of each value kind and the formats a
// text object may name (docs/formats/report-template.md, "Display"). Numbers use "," as the
// decimal mark and ordinary blanks between thousands, as Russian paperwork writes them.
#include <string>

#include "reports/report_data.h"

namespace dvk {

// Whether a text object's format attribute names a format ("" is the default display).
[[nodiscard]] bool IsKnownFormat(const std::string& format);

// The value as the text shows it, with the object's format ("" for the default).
[[nodiscard]] std::string DisplayValue(const ReportValue& value, const std::string& format);

// value rounded half away from zero to decimals (0..10), "," as mark, grouped by thousands with
// blanks when group is set: FormatReportNumber(1234.5, 2, true) == "1 234,50".
[[nodiscard]] std::string FormatReportNumber(double value, int decimals, bool group);

}  // namespace dvk
