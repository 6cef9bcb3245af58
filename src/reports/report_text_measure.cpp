#include "reports/report_text_measure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace dvk {
namespace {

// The renderer's units and inner gaps; measuring in anything else would wrap differently.
constexpr double kUnitsPerMm = 20;
constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72;
constexpr double kTextGapXMm = 0.5;
constexpr double kTextGapYMm = 0.2;

QFont UnitFont(const ReportFont& font) {
    QFont f(QString::fromStdString(font.Family));
    const double px = font.SizePt * kMmPerInch / kPointsPerInch * kUnitsPerMm;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace

double MeasureTextHeightMm(const PageObject& text) {
    const QFont font = UnitFont(text.Font);
    QString s = QString::fromStdString(text.Text);
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(s, font);
    QTextOption option;
    option.setWrapMode(text.WordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const double width = std::max(0.0, (text.RectMm.width() - 2 * kTextGapXMm) * kUnitsPerMm);
    const double leading = QFontMetricsF(font).leading();
    double height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += leading + line.height();
    }
    layout.endLayout();
    return std::max(0.0, height) / kUnitsPerMm + 2 * kTextGapYMm;
}

}  // namespace dvk
