/*
 * Turns the rules' 1-based side and corner numbers into 0-based indices on the sash. Radii are
 * converted from tenths with FromTenths.
 */
#include "engine/sash_measures.h"

#include "common/values.h"
#include "model/flugel.h"

namespace dvk {

bool IsSideNo(const TdvkFlugel& sash, int32_t no) { return no >= 1 && no <= sash.SideCount(); }

bool IsCornerNo(const TdvkFlugel& sash, int32_t no) {
    return no >= 1 && no <= static_cast<int32_t>(sash.Points.size());
}

// None of these accessors checks the range; callers test the number with IsSideNo or IsCornerNo
// first.
double SideLengthAt(const TdvkFlugel& sash, int32_t no) { return sash.SideLengthMm(no - 1); }

int32_t SideRadiusAt(const TdvkFlugel& sash, int32_t no) {
    return FromTenths(sash.Lines[no - 1]->R1);
}

ArcKind SideArcKindAt(const TdvkFlugel& sash, int32_t no) {
    const TdvkLine& side = *sash.Lines[no - 1];
    // The tests run in this order and the first that holds wins; a side that none of them matches
    // counts as straight.
    if (side.IsFullRadius()) return ArcKind::Semicircle;
    if (side.IsHalfRadius()) return ArcKind::Segment;
    if (side.IsEllipse()) return ArcKind::Ellipse;
    return ArcKind::Straight;
}

double CornerAngleAt(const TdvkFlugel& sash, int32_t no) { return sash.CornerAngle(no - 1); }

}  // namespace dvk
