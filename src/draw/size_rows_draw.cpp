#include "draw/size_rows_draw.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/values.h"
#include "draw/draw_text.h"
#include "draw/sketch_style.h"
#include "model/sketch_geometry.h"

namespace dvk {
namespace {

QPointF Scaled(QPointF v, double f) { return {v.x() * f, v.y() * f}; }

// The measurement a chain prints between two of its values.
QString DimensionText(const TdvkSizePointList& chain, double measurement) {
    const std::string text = chain.Caption.empty() ? FormatMeasurement(measurement) : chain.Caption;
    return QString::fromStdString(text);
}

// A text wider than the room between the extension lines is written smaller, down to a
// size that stays readable; below that it is left to overlap.
QFont FittingFont(const QPainter& painter, const SketchStyle& style, const QString& text,
                  double room) {
    constexpr double kSmallest = 0.6;
    QFont font = style.Font;
    const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    if (width > room && width > 0)
        font.setPointSizeF(font.pointSizeF() * std::max(kSmallest, room / width));
    return font;
}

}  // namespace

int HorzSpace(const TdvkSizeGrid& grid, const SketchStyle& style) {
    return static_cast<int>(grid.HorzRows.size()) * style.RowHeight;
}

int VertSpace(const TdvkSizeGrid& grid, const SketchStyle& style) {
    return static_cast<int>(grid.VertRows.size()) * style.RowHeight;
}

void DrawDimension(QPainter& painter, const SketchStyle& style, QPoint a, QPoint b,
                   double textAngle, const QString& text) {
    const QPointF pa(a), pb(b);
    const double length = std::hypot(pb.x() - pa.x(), pb.y() - pa.y());
    if (length == 0) return;
    const QPointF along = Scaled(pb - pa, 1 / length);
    // Toward the sketch: up for a row below it, left for a row beside it.
    const double t = textAngle * std::numbers::pi / 180.0;
    const QPointF toSketch(-std::sin(t), -std::cos(t));
    const int size = style.RowHeight;
    const double arrow = RoundHalfAway(size / 1.8);
    const double spread = size / 5;

    painter.save();
    // Too short for two arrows inside: they point at the ends from outside, on the line
    // carried on beyond the ends, as drawings do.
    const bool outside = length < 2 * arrow + 2 * style.Unit;
    const QPointF reach = outside ? Scaled(along, arrow) : QPointF();
    painter.setPen(style.ThinPen());
    DrawSegment(painter, pa - reach, pb + reach);
    for (const auto& [end, inward] : {std::pair{pa, along}, std::pair{pb, -along}}) {
        DrawSegment(painter, end + Scaled(toSketch, size), end - Scaled(toSketch, style.Unit));
        const QPointF base = end + Scaled(inward, outside ? -arrow : arrow);
        DrawSegment(painter, end, base + Scaled(toSketch, spread));
        DrawSegment(painter, end, base - Scaled(toSketch, spread));
    }
    painter.setPen(style.Ink);
    painter.setFont(FittingFont(painter, style, text, length - 2 * style.Unit));
    // The text stands clear of the line and of the arrows' strokes beside it.
    const QPointF middle = (pa + pb) / 2 + Scaled(toSketch, 2 * style.Unit);
    DrawRotatedText(painter, middle, text, -1, Qt::AlignHCenter | Qt::AlignBottom, textAngle);
    painter.restore();
}

void DrawSizeRows(QPainter& painter, const TdvkSizeGrid& grid, const SketchStyle& style,
                  double scale) {
    // Row i lies i + 1 row heights beyond the box: below it for horizontal chains, to its
    // right for vertical ones.
    const auto drawRows = [&](const std::vector<TdvkSizing>& rows, bool horizontal) {
        const int edge = ScaleDown(horizontal ? grid.BoxBottom : grid.BoxRight, scale);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int at = edge + static_cast<int>(i + 1) * style.RowHeight;
            const auto place = [&](int32_t v) {
                return horizontal ? QPoint(ScaleDown(v, scale), at)
                                  : QPoint(at, ScaleDown(v, scale));
            };
            for (const TdvkSizePointList& chain : rows[i].Chains)
                for (int k = 1; k < chain.Count(); ++k) {
                    const TdvkSizePoint p1 = chain.Points[k - 1], p2 = chain.Points[k];
                    const int32_t v1 = horizontal ? p1.X : p1.Y, v2 = horizontal ? p2.X : p2.Y;
                    DrawDimension(painter, style, place(v1), place(v2), rows[i].TextAngle,
                                  DimensionText(chain, std::abs(double(v2) - v1)));
                }
        }
    };
    drawRows(grid.HorzRows, true);
    drawRows(grid.VertRows, false);
}

}  // namespace dvk
