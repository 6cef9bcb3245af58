#include "draw/construction_draw.h"

#include <QPainter>

#include "draw/flugel_draw.h"
#include "draw/size_rows_draw.h"
#include "draw/sketch_style.h"
#include "model/construction.h"
#include "model/sketch_geometry.h"

namespace dvk {

SketchPlacement DrawConstruction(const TdvkConstruction& construction, QPainter& painter,
                                 const QRect& target, TdvkSizeOptions options, double zoom) {
    SketchPlacement placement;
    if (!painter.device()) return placement;
    const SketchStyle style = SketchStyle::For(*painter.device());
    TdvkSizeGrid grid;
    grid.Build(construction, options);
    const double w = double(grid.BoxRight) - grid.BoxLeft;
    const double h = double(grid.BoxBottom) - grid.BoxTop;
    const int margin = 10 * style.Unit;
    const double roomW = target.width() - VertSpace(grid, style) - 2 * margin;
    const double roomH = target.height() - HorzSpace(grid, style) - 2 * margin;
    if (w <= 0 || h <= 0 || roomW <= 0 || roomH <= 0) return placement;

    double scale = w / h >= roomW / roomH ? w / roomW : h / roomH;
    if (zoom != 0) scale *= zoom;
    const int drawnW = ScaleDown(w, scale), drawnH = ScaleDown(h, scale);
    const int x0 = static_cast<int>(roomW - drawnW) / 2 + margin;
    const int y0 = static_cast<int>(roomH - drawnH) / 2 + margin;
    placement = {true, QRect(target.left() + x0, target.top() + y0, drawnW, drawnH), scale};

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Model (box left, box top) goes to the sketch's corner. Half a thin line more puts lines
    // of whole device coordinates on whole pixels.
    const double half = style.Unit / 2.0;
    painter.translate(placement.Sketch.left() - ScaleDown(grid.BoxLeft, scale) + half,
                      placement.Sketch.top() - ScaleDown(grid.BoxTop, scale) + half);
    painter.setPen(style.ContourPen());
    DrawFlugel(painter, *construction.Flugel1, scale * 10, style);
    if (construction.FlugelMode != SashMode::Single)
        DrawFlugel(painter, *construction.Flugel2, scale * 10, style);
    DrawSizeRows(painter, grid, style, scale);
    painter.restore();
    return placement;
}

}  // namespace dvk
