#pragma once
// The dimension rows of a TdvkSizeGrid around a sketch drawn with the same scale (model
// millimetres per device unit) and with model (0, 0) at the painter's origin. Horizontal rows
// go below the box, one RowHeight apart, their texts upright above the line; vertical rows go
// to its right, their texts turned to read upward, left of the line. Rows are far enough apart
// that no row's text reaches another row's arrowheads or texts. A text too long for the room
// between its extension lines is written beside the dimension, after its end or, where that is
// taken, before its start; arrows too long for the room point at the ends from outside.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "model/size_grid.h"

class QPainter;

namespace dvk {

struct SketchStyle;

// One dimension as it is drawn, device units about the painter's origin.
struct DimensionMarks {
    int Row = 0;
    bool Horizontal = true;
    QPointF A, B;  // the ends on the row line, A before B
    bool ArrowsOutside = false;
    QString Text;
    double TextAngle = 0;
    QPointF TextBaseline;  // the middle of the text's baseline
    QRectF TextBox;        // the text as written, turned
    QRectF ArrowBoxes[2];  // the arrowheads at A and at B
};

// The room the rows need below and to the right of the sketch, device units.
int HorzSpace(const TdvkSizeGrid& grid, const SketchStyle& style);
int VertSpace(const TdvkSizeGrid& grid, const SketchStyle& style);

std::vector<DimensionMarks> LayOutSizeRows(const TdvkSizeGrid& grid, const SketchStyle& style,
                                           double scale);
// Everything the marks put on the page: texts, arrows and extension lines.
QRectF MarksBounds(const std::vector<DimensionMarks>& marks, const SketchStyle& style);

void DrawSizeRows(QPainter& painter, const std::vector<DimensionMarks>& marks,
                  const SketchStyle& style);
// One dimension: the line, an extension line at each end reaching RowHeight toward the sketch
// and an arrow's spread beyond, the arrows and the text.
void DrawDimension(QPainter& painter, const SketchStyle& style, const DimensionMarks& marks);

}  // namespace dvk
