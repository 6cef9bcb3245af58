#pragma once
// The look of a position sketch on one paint device. Sizes are in the device's own units and
// follow its resolution, so a screen, a PNG, an SVG and a 600 dpi printer page show the same
// drawing: one Unit is a pixel of a 96 dpi screen, rounded to whole device units so that thin
// lines fall on whole pixels. Contours are three units thick, everything else one unit (the
// thick and thin lines of a technical drawing); texts use a plain sans font of 8 points.
#include <QColor>
#include <QFont>
#include <QPen>

class QPaintDevice;

namespace dvk {

struct SketchStyle {
    int Unit = 1;
    QFont Font;
    int RowHeight = 0;  // one dimension row: the height of the font's "0" plus 5 units
    QColor Ink = Qt::black;

    QPen ThinPen() const;
    QPen ContourPen() const;

    static SketchStyle For(QPaintDevice& device);
};

}  // namespace dvk
