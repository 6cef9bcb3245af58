#pragma once
// Plane geometry of the sash sketch: tenths of a millimetre, x to the right, y downward.
// Angles are degrees measured counter-clockwise with the y axis pointing up, as a person
// reads the sketch: a leg pointing up on the sketch has 90 degrees.
#include <cstdint>

namespace dvk {

struct PointD {
    double X = 0;
    double Y = 0;
};

// Whole millimetres.
struct SizeMm {
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const SizeMm&) const = default;
};
struct RectMm {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const RectMm&) const = default;
};

// A bounding box in whole tenths.
struct BoxTenths {
    int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    bool operator==(const BoxTenths&) const = default;
};

double Distance(PointD a, PointD b);
// Direction of the vector (dx, dy) given in sketch coordinates, 0 <= angle < 360.
double DirectionAngle(double dx, double dy);
// The angle at v between the legs a -> v and v -> b (180 minus or plus the turn, as the
// contour's corner angles are measured); -1 when a leg has no length.
double LegAngle(PointD a, PointD v, PointD b);

}  // namespace dvk
