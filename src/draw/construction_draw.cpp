#include "draw/construction_draw.h"

#include <QPainter>
#include <cmath>

#include "draw/flugel_draw.h"
#include "model/construction.h"
#include "model/sketch_geometry.h"

namespace dvk {
namespace {

// Everything drawn at a scale, about model (0, 0): the sketch's box with a contour line's
// width around it (where a sharp corner's mitre reaches), and the rows' marks with half a thin line
// around them.
QRectF Picture(const TdvkSizeGrid& grid, const SketchStyle& style, double scale,
               const std::vector<DimensionMarks>& marks) {
    const double thick = 3.0 * style.Unit, thin = style.Unit / 2.0;
    const QRectF box(QPointF(ScaleDown(grid.BoxLeft, scale), ScaleDown(grid.BoxTop, scale)),
                     QPointF(ScaleDown(grid.BoxRight, scale), ScaleDown(grid.BoxBottom, scale)));
    QRectF picture = box.adjusted(-thick, -thick, thick, thick);
    if (!marks.empty()) picture |= MarksBounds(marks, style).adjusted(-thin, -thin, thin, thin);
    return picture;
}

// The scale at which the box fills room, keeping its proportions.
double Fill(double w, double h, double roomW, double roomH) {
    return w / h >= roomW / roomH ? w / roomW : h / roomH;
}

}  // namespace

SketchLayout LayOutConstruction(const TdvkConstruction& construction, const QPainter& painter,
                                const QRect& target, TdvkSizeOptions options, double zoom,
                                SketchMedium medium) {
    SketchLayout layout;
    layout.Style = SketchStyle::For(painter, QSizeF(target.size()), medium);
    const SketchStyle& style = layout.Style;
    TdvkSizeGrid& grid = layout.Grid;
    grid.Build(construction, options);
    const double w = double(grid.BoxRight) - grid.BoxLeft;
    const double h = double(grid.BoxBottom) - grid.BoxTop;
    const double roomW = target.width() - 2.0 * style.Margin;
    const double roomH = target.height() - 2.0 * style.Margin;
    if (w <= 0 || h <= 0) return layout;
    // The rows take a fixed room beside the box, and texts or arrows outside short
    // dimensions a little more that depends on the scale: a few rounds settle it.
    double extraW = VertSpace(grid, style), extraH = HorzSpace(grid, style), scale = 0;
    QRectF picture;
    for (int round = 0; round < 3; ++round) {
        if (roomW - extraW <= 0 || roomH - extraH <= 0) return layout;
        scale = Fill(w, h, roomW - extraW, roomH - extraH);
        layout.Marks = LayOutSizeRows(grid, style, scale);
        picture = Picture(grid, style, scale, layout.Marks);
        extraW = picture.width() - ScaleDown(w, scale) + 1;
        extraH = picture.height() - ScaleDown(h, scale) + 1;
    }
    if (picture.width() > roomW + 1 || picture.height() > roomH + 1) return layout;
    if (zoom != 0 && zoom != 1) {
        scale *= zoom;
        layout.Marks = LayOutSizeRows(grid, style, scale);
        picture = Picture(grid, style, scale, layout.Marks);
    }
    // The picture's middle on the target's, on whole units so that thin lines stay sharp; half
    // a thin line more puts lines of whole device coordinates on whole pixels.
    const QPointF shift = QRectF(target).center() - picture.center();
    const double half = style.Unit / 2.0;
    layout.Origin = QPointF(std::round(shift.x()) + half, std::round(shift.y()) + half);
    const QPoint corner(static_cast<int>(std::round(shift.x())) + ScaleDown(grid.BoxLeft, scale),
                        static_cast<int>(std::round(shift.y())) + ScaleDown(grid.BoxTop, scale));
    layout.Placement = {true, QRect(corner, QSize(ScaleDown(w, scale), ScaleDown(h, scale))),
                        scale};
    return layout;
}

SketchPlacement DrawConstruction(const TdvkConstruction& construction, QPainter& painter,
                                 const QRect& target, TdvkSizeOptions options, double zoom,
                                 SketchMedium medium) {
    if (!painter.device()) return {};
    const SketchLayout layout =
        LayOutConstruction(construction, painter, target, options, zoom, medium);
    if (!layout.Placement.Drawn) return layout.Placement;
    const SketchStyle& style = layout.Style;
    const double scale = layout.Placement.Scale;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(layout.Origin);
    painter.setPen(style.ContourPen());
    DrawFlugel(painter, *construction.Flugel1, scale * 10, style);
    if (construction.FlugelMode != SashMode::Single)
        DrawFlugel(painter, *construction.Flugel2, scale * 10, style);
    DrawSizeRows(painter, layout.Marks, style);
    painter.restore();
    return layout.Placement;
}

}  // namespace dvk
