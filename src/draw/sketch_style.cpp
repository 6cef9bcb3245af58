#include "draw/sketch_style.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace dvk {
namespace {

constexpr double kScreenDpi = 96.0;
constexpr double kFontPoints = 8.0;

QPen MakePen(const QColor& ink, int width) {
    QPen pen(ink, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    return pen;
}

}  // namespace

QPen SketchStyle::ThinPen() const { return MakePen(Ink, Unit); }

QPen SketchStyle::ContourPen() const { return MakePen(Ink, 3 * Unit); }

SketchStyle SketchStyle::For(QPaintDevice& device) {
    SketchStyle style;
    style.Unit = std::max(1, static_cast<int>(std::lround(device.logicalDpiY() / kScreenDpi)));
    style.Font = QFont(QStringLiteral("DejaVu Sans"));
    style.Font.setStyleHint(QFont::SansSerif);
    style.Font.setPointSizeF(kFontPoints);
    const QFontMetricsF metrics(style.Font, &device);
    // Two units more than the text's height would let the arrows of the row before reach into
    // the digits; five keep them a few units apart.
    style.RowHeight = static_cast<int>(std::ceil(metrics.height())) + 5 * style.Unit;
    return style;
}

}  // namespace dvk
