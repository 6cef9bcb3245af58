#pragma once
// The opening symbol of a sash (the arrows of its complect's picture, MainImage 1 to 5) placed
// so that it stays inside the sash: at full size (130 mm wide, the bars of pictures 4 and 5
// hanging 65 mm) about the centre of the sash's box wherever it fits there, as on a rectangle;
// otherwise (a triangle, a low arch) about the middle of the horizontal line through the
// contour's centroid, made smaller until every end point lies inside. A sash without a
// complect, another picture, or a sash too small even for a fifth of the symbol gets none.
// Tenths of a millimetre, y downward.
#include <vector>

#include "model/geometry.h"

namespace dvk {

class TdvkFlugel;

struct SegmentD {
    PointD A;
    PointD B;
};

// The contour as a polygon, each arc replaced by chords of a few degrees (which lie inside
// the arc, the contour bulging outward).
std::vector<PointD> SashOutline(const TdvkFlugel& sash);

// Whether p lies inside polygon at least clearance away from each of its edges.
bool InsidePolygon(const std::vector<PointD>& polygon, PointD p, double clearance = 0);

std::vector<SegmentD> OpeningSymbolSegments(const TdvkFlugel& sash);

}  // namespace dvk
