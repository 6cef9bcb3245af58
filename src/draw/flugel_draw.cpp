#include "draw/flugel_draw.h"

#include <QPainter>
#include <QPainterPath>
#include <vector>

#include "draw/draw_text.h"
#include "draw/sketch_style.h"
#include "model/flugel.h"
#include "model/sketch_geometry.h"

namespace dvk {
namespace {

// Half the width of the opening symbol, its arrow heads' length and half width, tenths.
constexpr int32_t kSymbolHalf = 650;
constexpr int32_t kHeadLength = 433;
constexpr int32_t kHeadSpread = 162;

QPoint Device(PointD p, double scale) { return {ScaleDown(p.X, scale), ScaleDown(p.Y, scale)}; }

QPainterPath ContourPath(const TdvkFlugel& sash, double scale) {
    QPainterPath path;
    bool started = false;
    for (const auto& line : sash.Lines) {
        if (!line->StartPoint || !line->EndPoint) continue;
        const QPoint s = Device(line->StartPoint->AsPointD(), scale);
        const QPoint e = Device(line->EndPoint->AsPointD(), scale);
        if (!started || path.currentPosition() != QPointF(s)) path.moveTo(s);
        started = true;
        ArcSpan arc;
        if (SideArc(*line, arc) && arc.Sweep != 0) {
            const QPoint c = Device(arc.Center, scale);
            const double r = ScaleDownF(arc.Radius, scale);
            path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), arc.StartAngle, arc.Sweep);
        }
        path.lineTo(e);
    }
    path.closeSubpath();  // so the first corner is joined like the others
    return path;
}

void DrawOpeningLines(QPainter& painter, const TdvkFlugel& sash, double scale) {
    const int corners = static_cast<int>(sash.Points.size());
    for (const auto& line : sash.Lines) {
        if (!line->OpenMode || line->RotSide < 0 || line->RotSide >= corners) continue;
        if (!line->StartPoint || !line->EndPoint) continue;
        const QPoint apex = Device(SideMiddle(*sash.Lines[line->RotSide]), scale);
        DrawSegment(painter, Device(line->StartPoint->AsPointD(), scale), apex);
        DrawSegment(painter, apex, Device(line->EndPoint->AsPointD(), scale));
    }
}

// The segments of opening symbol image about centre c, tenths; none for another number.
std::vector<std::pair<PointD, PointD>> SymbolSegments(int image, PointD c) {
    const PointD p1{c.X - kSymbolHalf, c.Y}, p2{c.X + kSymbolHalf, c.Y};
    const auto head = [](PointD tip, double dir) {
        return std::vector<std::pair<PointD, PointD>>{
            {tip, {tip.X + dir * kHeadLength, tip.Y - kHeadSpread}},
            {tip, {tip.X + dir * kHeadLength, tip.Y + kHeadSpread}}};
    };
    std::vector<std::pair<PointD, PointD>> out;
    if (image < 1 || image > 5) return out;
    out.push_back({p1, p2});
    const auto add = [&out](const std::vector<std::pair<PointD, PointD>>& more) {
        out.insert(out.end(), more.begin(), more.end());
    };
    if (image == 1 || image == 3 || image == 4) add(head(p1, 1));
    if (image == 2 || image == 3 || image == 5) add(head(p2, -1));
    if (image == 4) out.push_back({{p2.X, p2.Y + kSymbolHalf}, p2});
    if (image == 5) out.push_back({{p1.X, p1.Y + kSymbolHalf}, p1});
    return out;
}

void DrawOpeningSymbol(QPainter& painter, const TdvkFlugel& sash, double scale) {
    const RectMm box = sash.GetFalzRect();
    const PointD c{double((int64_t(box.Left) * 10 + int64_t(box.Right) * 10) / 2),
                   double((int64_t(box.Top) * 10 + int64_t(box.Bottom) * 10) / 2)};
    for (const auto& [a, b] : SymbolSegments(sash.FurnComp->MainImage, c))
        DrawSegment(painter, Device(a, scale), Device(b, scale));
}

}  // namespace

void DrawFlugel(QPainter& painter, const TdvkFlugel& sash, double scale, const SketchStyle& style) {
    if (sash.Points.empty() || scale <= 0) return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ContourPath(sash, scale));
    if (sash.FurnComp) {
        painter.setPen(style.ThinPen());
        DrawOpeningLines(painter, sash, scale);
        DrawOpeningSymbol(painter, sash, scale);
    }
    painter.restore();
}

}  // namespace dvk
