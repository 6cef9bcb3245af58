#pragma once
// DrawConstruction: the sketch of a position fitted into a target rectangle of the painter's
// device: the sashes (the second one only for a two-sash position) and the dimension rows the
// options ask for below and to the right. Texts, arrows, lines and the margin kept at the
// target's edges are sized for the target and the device (SketchStyle); the sketch is scaled to
// fill the room the rows and the margin leave, keeping its proportions, and the whole picture
// with its rows is centred in the target. zoom (when not 0) multiplies the scale, so 2 draws
// the sketch at half the size. The painter's state (pen, font, transformation) is as it was
// afterwards. A position with no extent, or a target too small to hold the rows, draws
// nothing.
#include <QPointF>
#include <QRect>
#include <vector>

#include "draw/size_rows_draw.h"
#include "draw/sketch_style.h"
#include "model/size_grid.h"

class QPainter;

namespace dvk {

class TdvkConstruction;

struct SketchPlacement {
    bool Drawn = false;
    QRect Sketch;      // where the sketch's box went, device units
    double Scale = 0;  // model millimetres per device unit
};

// Where everything of the picture goes, without drawing it.
struct SketchLayout {
    SketchPlacement Placement;
    SketchStyle Style;
    TdvkSizeGrid Grid;
    QPointF Origin;                     // where model (0, 0) goes, device units
    std::vector<DimensionMarks> Marks;  // about Origin
};

SketchLayout LayOutConstruction(const TdvkConstruction& construction, const QPainter& painter,
                                const QRect& target, TdvkSizeOptions options, double zoom = 1,
                                SketchMedium medium = SketchMedium::Auto);

SketchPlacement DrawConstruction(const TdvkConstruction& construction, QPainter& painter,
                                 const QRect& target, TdvkSizeOptions options, double zoom = 1,
                                 SketchMedium medium = SketchMedium::Auto);

}  // namespace dvk
