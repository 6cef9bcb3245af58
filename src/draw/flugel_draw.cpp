#include "draw/flugel_draw.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "draw/draw_text.h"
#include "draw/sketch_style.h"
#include "model/flugel.h"
#include "model/opening_symbol.h"
#include "model/sketch_geometry.h"

namespace dvk {
namespace {

QPoint Device(PointD p, double scale) { return {ScaleDown(p.X, scale), ScaleDown(p.Y, scale)}; }

// Continues path along the arc from s (where it stands) toward e, in cubic pieces of at most
// 90 degrees. The angles come from the device points themselves and the first piece starts at
// the path's own position: QPainterPath::arcTo would join it with a hair-thin connecting line
// of a direction set by rounding noise, whose mitre sticks out of the corner. The arc ends
// within a pixel of e.
void AddArc(QPainterPath& path, const ArcSpan& arc, QPointF s, QPointF e, double scale) {
    constexpr double kDegree = std::numbers::pi / 180.0;
    const PointD c{arc.Center.X / scale, arc.Center.Y / scale};
    const double r = std::hypot(s.x() - c.X, s.y() - c.Y);
    const double start = DirectionAngle(c, PointD{s.x(), s.y()});
    double sweep = DirectionAngle(c, PointD{e.x(), e.y()}) - start;
    if (sweep <= 0) sweep += 360;
    if (arc.Sweep < 0) sweep -= 360;
    // The point at angle a and the tangent there, on the y-down device.
    const auto at = [&](double a) {
        return QPointF(c.X + r * std::cos(a * kDegree), c.Y - r * std::sin(a * kDegree));
    };
    const auto tangent = [](double a) {
        return QPointF(-std::sin(a * kDegree), -std::cos(a * kDegree));
    };
    const int pieces = static_cast<int>(std::ceil(std::fabs(sweep) / 90.0));
    const double step = sweep / pieces;
    const double k = 4.0 / 3.0 * std::tan(step * kDegree / 4) * r;
    for (int i = 0; i < pieces; ++i) {
        const double a0 = start + i * step, a1 = a0 + step;
        const QPointF p0 = path.currentPosition(), p3 = at(a1);
        path.cubicTo(p0 + k * tangent(a0), p3 - k * tangent(a1), p3);
    }
}

QPainterPath ContourPath(const TdvkFlugel& sash, double scale) {
    QPainterPath path;
    bool started = false;
    for (const auto& line : sash.Lines) {
        if (!line->StartPoint || !line->EndPoint) continue;
        const QPointF s = Device(line->StartPoint->AsPointD(), scale);
        const QPointF e = Device(line->EndPoint->AsPointD(), scale);
        if (!started) path.moveTo(s);
        started = true;
        ArcSpan arc;
        if (s != e && SideArc(*line, arc) && arc.Sweep != 0) {
            AddArc(path, arc, path.currentPosition(), e, scale);
            const QPointF end = path.currentPosition();
            if (std::hypot(end.x() - e.x(), end.y() - e.y()) < 1) continue;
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

void DrawOpeningSymbol(QPainter& painter, const TdvkFlugel& sash, double scale) {
    for (const auto& [a, b] : OpeningSymbolSegments(sash))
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
