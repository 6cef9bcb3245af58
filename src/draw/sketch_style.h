#pragma once
// The look of a position sketch for one picture on one paint device. Everything is sized from
// the output's physical size, in the painter's own units (its transformation taken into
// account), so a screen, a PNG, an SVG, a PDF and a printer page show the same drawing: the
// lettering is a fraction of the picture's shorter side, but never smaller than 8 points on a
// screen or 3.5 mm (digits of about 2.5 mm, the smallest drawings use) on paper; arrows, gaps,
// line widths, row heights and the margin follow the lettering. Contours are three thin lines
// thick (the thick and thin lines of a technical drawing).
#include <QColor>
#include <QFont>
#include <QPen>
#include <QSizeF>

class QPainter;

namespace dvk {

// Where the picture ends up: Auto takes paper for a printer or PDF device, a screen otherwise.
enum class SketchMedium { Auto, Screen, Print };

struct SketchStyle {
    int Unit = 1;            // a thin line's width
    QFont Font;              // pixel-sized, in painter units
    double Arrow = 0;        // an arrowhead's length along its line
    double Spread = 0;       // half its width across the line
    double TextGap = 0;      // from a dimension line to its text's box
    double TextAscent = 0;   // the text's box reaches this far above its baseline...
    double TextDescent = 0;  // ...and this far below it
    int RowHeight = 0;       // one dimension row: a text, its gaps and the arrows of the next row
    int Margin = 0;          // kept free at the picture's edges
    QColor Ink = Qt::black;

    QPen ThinPen() const;
    QPen ContourPen() const;
    double TextBoxHeight() const { return TextAscent + TextDescent; }

    static SketchStyle For(const QPainter& painter, QSizeF picture,
                           SketchMedium medium = SketchMedium::Auto);
};

}  // namespace dvk
