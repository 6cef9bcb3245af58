#pragma once
// Painting the dimension rows of a TdvkSizeGrid around a sketch already drawn with the same
// scale (model millimetres per device unit) and with model (0, 0) at the painter's origin.
// Horizontal rows go below the box, one RowHeight apart, their texts upright above the line;
// vertical rows go to its right, their texts turned to read upward, left of the line.
#include <QPoint>
#include <QString>

#include "model/size_grid.h"

class QPainter;

namespace dvk {

struct SketchStyle;

// The room the rows need below and to the right of the sketch, device units.
int HorzSpace(const TdvkSizeGrid& grid, const SketchStyle& style);
int VertSpace(const TdvkSizeGrid& grid, const SketchStyle& style);

void DrawSizeRows(QPainter& painter, const TdvkSizeGrid& grid, const SketchStyle& style,
                  double scale);

// One dimension from a to b (device points on one row line): the line, an extension line at
// each end reaching RowHeight toward the sketch and one unit beyond, an arrow at each end and
// the text in the middle on the sketch's side, turned by textAngle (0 or 90).
void DrawDimension(QPainter& painter, const SketchStyle& style, QPoint a, QPoint b,
                   double textAngle, const QString& text);

}  // namespace dvk
