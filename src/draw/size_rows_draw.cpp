#include "draw/size_rows_draw.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "draw/draw_text.h"
#include "draw/sketch_style.h"
#include "model/sketch_geometry.h"

namespace dvk {
namespace {

// The measurement a chain prints between two of its values.
QString DimensionText(const TdvkSizePointList& chain, double measurement) {
    const std::string text = chain.Caption.empty() ? FormatMeasurement(measurement) : chain.Caption;
    return QString::fromStdString(text);
}

// Directions of a dimension on the page: along its line from A to B, and toward the sketch
// (up for a row below it, left for a row beside it).
QPointF Along(const DimensionMarks& m) { return m.Horizontal ? QPointF(1, 0) : QPointF(0, 1); }
QPointF ToSketch(const DimensionMarks& m) { return m.Horizontal ? QPointF(0, -1) : QPointF(-1, 0); }

// A point given by its distance u along the line from A and v toward the sketch.
QPointF At(const DimensionMarks& m, double u, double v) {
    return m.A + Along(m) * u + ToSketch(m) * v;
}

QRectF Box(const DimensionMarks& m, double u0, double u1, double v0, double v1) {
    return QRectF(At(m, u0, v0), At(m, u1, v1)).normalized();
}

double Length(const DimensionMarks& m) { return std::hypot(m.B.x() - m.A.x(), m.B.y() - m.A.y()); }

// Puts the text with its middle at u along the line.
void PlaceText(DimensionMarks& m, const SketchStyle& style, double u, double width) {
    m.TextBox =
        Box(m, u - width / 2, u + width / 2, style.TextGap, style.TextGap + style.TextBoxHeight());
    m.TextBaseline = At(m, u, style.TextGap + style.TextDescent);
}

DimensionMarks LayOutDimension(const SketchStyle& style, int row, bool horizontal, QPointF a,
                               QPointF b, double angle, const QString& text) {
    DimensionMarks m;
    m.Row = row, m.Horizontal = horizontal, m.A = a, m.B = b, m.Text = text, m.TextAngle = angle;
    const double length = Length(m), arrow = style.Arrow, spread = style.Spread;
    m.ArrowsOutside = length < 2 * arrow + 2 * style.Unit;
    const double out = m.ArrowsOutside ? -arrow : arrow;
    m.ArrowBoxes[0] = Box(m, 0, out, -spread, spread);
    m.ArrowBoxes[1] = Box(m, length, length - out, -spread, spread);
    PlaceText(m, style, length / 2, QFontMetricsF(style.Font).horizontalAdvance(text));
    return m;
}

// Texts that do not fit between their extension lines go beside their dimension: after its
// end unless another text of the row is there already, else before its start.
void MoveCrampedTexts(std::vector<DimensionMarks>& row, const SketchStyle& style) {
    const QFontMetricsF metrics(style.Font);
    std::vector<bool> cramped;
    std::vector<QRectF> taken;
    for (const DimensionMarks& m : row) {
        cramped.push_back(metrics.horizontalAdvance(m.Text) + 2 * style.Unit > Length(m));
        if (!cramped.back()) taken.push_back(m.TextBox);
    }
    for (size_t i = 0; i < row.size(); ++i) {
        if (!cramped[i]) continue;
        DimensionMarks& m = row[i];
        const double width = metrics.horizontalAdvance(m.Text), clear = 2 * style.Unit;
        const double reach = m.ArrowsOutside ? style.Arrow : 0;
        PlaceText(m, style, Length(m) + std::max(reach, clear) + width / 2, width);
        const auto free = [&taken](const QRectF& box) {
            return std::none_of(taken.begin(), taken.end(),
                                [&box](const QRectF& t) { return t.intersects(box); });
        };
        if (!free(m.TextBox)) PlaceText(m, style, -std::max(reach, clear) - width / 2, width);
        taken.push_back(m.TextBox);
    }
}

QRectF ExtensionLine(const DimensionMarks& m, const SketchStyle& style, double u) {
    return Box(m, u, u, -style.Spread, style.RowHeight);
}

}  // namespace

int HorzSpace(const TdvkSizeGrid& grid, const SketchStyle& style) {
    return static_cast<int>(grid.HorzRows.size()) * style.RowHeight;
}

int VertSpace(const TdvkSizeGrid& grid, const SketchStyle& style) {
    return static_cast<int>(grid.VertRows.size()) * style.RowHeight;
}

std::vector<DimensionMarks> LayOutSizeRows(const TdvkSizeGrid& grid, const SketchStyle& style,
                                           double scale) {
    std::vector<DimensionMarks> out;
    // Row i lies i + 1 row heights beyond the box: below it for horizontal chains, to its
    // right for vertical ones.
    const auto layOut = [&](const std::vector<TdvkSizing>& rows, bool horizontal) {
        const int edge = ScaleDown(horizontal ? grid.BoxBottom : grid.BoxRight, scale);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int at = edge + static_cast<int>(i + 1) * style.RowHeight;
            const auto place = [&](int32_t v) {
                return horizontal ? QPointF(ScaleDown(v, scale), at)
                                  : QPointF(at, ScaleDown(v, scale));
            };
            std::vector<DimensionMarks> row;
            for (const TdvkSizePointList& chain : rows[i].Chains)
                for (int k = 1; k < chain.Count(); ++k) {
                    const TdvkSizePoint p1 = chain.Points[k - 1], p2 = chain.Points[k];
                    const int32_t v1 = horizontal ? p1.X : p1.Y, v2 = horizontal ? p2.X : p2.Y;
                    if (v1 == v2) continue;
                    row.push_back(LayOutDimension(style, static_cast<int>(i), horizontal, place(v1),
                                                  place(v2), rows[i].TextAngle,
                                                  DimensionText(chain, std::abs(double(v2) - v1))));
                }
            MoveCrampedTexts(row, style);
            out.insert(out.end(), row.begin(), row.end());
        }
    };
    layOut(grid.HorzRows, true);
    layOut(grid.VertRows, false);
    return out;
}

QRectF MarksBounds(const std::vector<DimensionMarks>& marks, const SketchStyle& style) {
    QRectF bounds;
    for (const DimensionMarks& m : marks) {
        bounds |= m.TextBox | m.ArrowBoxes[0] | m.ArrowBoxes[1];
        bounds |= ExtensionLine(m, style, 0) | ExtensionLine(m, style, Length(m));
    }
    return bounds;
}

void DrawDimension(QPainter& painter, const SketchStyle& style, const DimensionMarks& m) {
    const double length = Length(m);
    if (length == 0) return;
    painter.save();
    painter.setPen(style.ThinPen());
    // Arrows outside point at the ends along the line carried on beyond them, as drawings do.
    const double reach = m.ArrowsOutside ? style.Arrow : 0;
    DrawSegment(painter, At(m, -reach, 0), At(m, length + reach, 0));
    for (const double u : {0.0, length}) {
        DrawSegment(painter, At(m, u, style.RowHeight), At(m, u, -style.Spread));
        const double inward = (u == 0) == !m.ArrowsOutside ? style.Arrow : -style.Arrow;
        DrawSegment(painter, At(m, u, 0), At(m, u + inward, style.Spread));
        DrawSegment(painter, At(m, u, 0), At(m, u + inward, -style.Spread));
    }
    painter.setPen(style.Ink);
    painter.setFont(style.Font);
    DrawRotatedText(painter, m.TextBaseline, m.Text, -1, Qt::AlignHCenter | Qt::AlignBaseline,
                    m.TextAngle);
    painter.restore();
}

void DrawSizeRows(QPainter& painter, const std::vector<DimensionMarks>& marks,
                  const SketchStyle& style) {
    for (const DimensionMarks& m : marks) DrawDimension(painter, style, m);
}

}  // namespace dvk
