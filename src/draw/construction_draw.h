#pragma once
// DrawConstruction: the sketch of a position fitted into a target rectangle of the painter's
// device: the sashes (the second one only for a two-sash position) and the dimension rows the
// options ask for below and to the right. The sketch is scaled to fill the room left by the
// rows and a margin, keeping its proportions, and the whole picture is centred in the target.
// zoom (when not 0) multiplies the scale, so 2 draws the sketch at half the size. The
// painter's state (pen, font, transformation) is as it was afterwards. A position with no
// extent, or a target too small to hold the rows, draws nothing.
#include <QRect>

#include "model/size_grid.h"

class QPainter;

namespace dvk {

class TdvkConstruction;

struct SketchPlacement {
    bool Drawn = false;
    QRect Sketch;      // where the sketch's box went, device units
    double Scale = 0;  // model millimetres per device unit
};

SketchPlacement DrawConstruction(const TdvkConstruction& construction, QPainter& painter,
                                 const QRect& target, TdvkSizeOptions options, double zoom = 1);

}  // namespace dvk
