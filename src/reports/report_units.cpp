#include "reports/report_units.h"

#include <algorithm>
#include <cmath>

namespace dvk {

QFont ReportUnitFont(const ReportFont& font) {
    QFont f(QString::fromStdString(font.Family));
    const double px = font.SizePt * kReportMmPerInch / kReportPointsPerInch * kReportUnitsPerMm;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    // Hinted glyphs change their widths with the size; a page must wrap alike at every zoom.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace dvk
