/*
 * Supplies the two primitives the sketches are drawn with: a plain line, and a text turned about a
 * point. The text is measured with the painter's own font and device, so the size it returns
 * matches what is painted.
 */
#include "draw/draw_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace dvk {

void DrawSegment(QPainter& painter, QPointF a, QPointF b) { painter.drawLine(a, b); }

QSize DrawRotatedText(QPainter& painter, QPointF position, const QString& text, double fontHeight,
                      Qt::Alignment align, double angle) {
    painter.save();
    if (fontHeight > 0) {
        QFont font = painter.font();
        font.setPixelSize(static_cast<int>(std::lround(fontHeight)));
        painter.setFont(font);
    }
    // Measuring against the painter's device uses that device's resolution, so widths agree with
    // the painted text.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double w = metrics.horizontalAdvance(text);
    const double h = metrics.height();
    double x = -w / 2, y = -h / 2;
    if (align & Qt::AlignLeft) x = 0;
    if (align & Qt::AlignRight) x = -w;
    if (align & Qt::AlignTop) y = 0;
    if (align & Qt::AlignBottom) y = -h;
    // Tested last, so baseline wins over top or bottom when both are given.
    if (align & Qt::AlignBaseline) y = -metrics.ascent();
    painter.translate(position);
    painter.rotate(-angle);  // Qt turns clockwise on a y-down device
    painter.drawText(QRectF(x, y, w, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
    // Bounding size of the turned w×h box: for w 40, h 10 at 90 degrees, this gives 10 × 40.
    const double a = angle * std::numbers::pi / 180.0;
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    return QSize(static_cast<int>(std::lround(w * c + h * s)),
                 static_cast<int>(std::lround(w * s + h * c)));
}

}  // namespace dvk
