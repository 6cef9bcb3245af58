/*
 * Computes the height in mm a text object needs: its text is laid out with QTextLayout in report
 * units at the object's inner width, and the two vertical gaps are added.
 */
#include "reports/report_text_measure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

#include "reports/report_units.h"

namespace dvk {

double MeasureTextHeightMm(const PageObject& text) {
    const QFont font = ReportUnitFont(text.Font);
    QString s = QString::fromStdString(text.Text);
    // Each written newline becomes a line separator so the layout breaks the line there.
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(s, font);
    QTextOption option;
    option.setWrapMode(text.WordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const double width =
        std::max(0.0, (text.RectMm.width() - 2 * kReportTextGapXMm) * kReportUnitsPerMm);
    const double leading = QFontMetricsF(font).leading();
    // Starting at minus one leading gives n line heights and n − 1 leadings for n lines; the max
    // at the end keeps an empty result at zero.
    double height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += leading + line.height();
    }
    layout.endLayout();
    return std::max(0.0, height) / kReportUnitsPerMm + 2 * kReportTextGapYMm;
}

}  // namespace dvk
