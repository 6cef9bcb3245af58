#pragma once
// What the catalog's rules measure on a sash: 1-based side and corner numbers, side lengths
// in millimetres (the chord, not rounded), radii in whole millimetres, the kind of arc of a
// side and the angle at a corner.
#include <cstdint>

namespace dvk {

class TdvkFlugel;

enum class ArcKind { Straight, Semicircle, Segment, Ellipse };

// 1 to the number of sides (corners) of the sash; 0 and negative numbers are not.
bool IsSideNo(const TdvkFlugel& sash, int32_t no);
bool IsCornerNo(const TdvkFlugel& sash, int32_t no);

// For a valid number only.
double SideLengthAt(const TdvkFlugel& sash, int32_t no);
int32_t SideRadiusAt(const TdvkFlugel& sash, int32_t no);
ArcKind SideArcKindAt(const TdvkFlugel& sash, int32_t no);
double CornerAngleAt(const TdvkFlugel& sash, int32_t no);

}  // namespace dvk
