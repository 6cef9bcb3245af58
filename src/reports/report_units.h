#pragma once
// The units report pages are painted and measured in. The renderer paints text in units of
// 1/kReportUnitsPerMm mm with fonts of whole pixel sizes in those units and without hinting,
// inside fixed inner gaps; the layout measures a stretching text the same way, so that a text
// is neither cut off nor padded on any device or at any zoom.
#include <QFont>

#include "reports/report_pages.h"

namespace dvk {

// Fine enough to keep a 10 pt text within half a percent of its size.
inline constexpr double kReportUnitsPerMm = 20;
inline constexpr double kReportMmPerInch = 25.4;
inline constexpr double kReportPointsPerInch = 72;
// The inner gaps between a text object's edges and its text.
inline constexpr double kReportTextGapXMm = 0.5;
inline constexpr double kReportTextGapYMm = 0.2;

// The font of a text object in report units.
[[nodiscard]] QFont ReportUnitFont(const ReportFont& font);

}  // namespace dvk
