#pragma once
// Painting one sash: its contour with the pen the painter holds (arcs bulging away from their
// centres), and, when it has a complect, the opening lines from the ends of every opening side
// to the middle of the side it turns about and the opening symbol of the complect's picture
// (placed inside the sash by OpeningSymbolSegments) in thin lines. scale is model tenths per
// device unit; model (0, 0) is the painter's origin.
class QPainter;

namespace dvk {

class TdvkFlugel;
struct SketchStyle;

void DrawFlugel(QPainter& painter, const TdvkFlugel& sash, double scale, const SketchStyle& style);

}  // namespace dvk
