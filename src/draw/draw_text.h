#pragma once
// The two primitives every sketch is made of.
#include <QPoint>
#include <QSize>
#include <QString>
#include <Qt>

class QPainter;

namespace dvk {

void DrawSegment(QPainter& painter, QPointF a, QPointF b);

// Writes text with the painter's font turned by angle degrees (counter-clockwise as seen)
// about position; align places the unturned text's box on position (horizontally left,
// centre or right, vertically top, baseline or bottom). fontHeight in device units replaces
// the font's size when it is above 0. Returns the turned text's bounding size.
QSize DrawRotatedText(QPainter& painter, QPointF position, const QString& text, double fontHeight,
                      Qt::Alignment align, double angle);

}  // namespace dvk
