#pragma once
// Plane helpers of the position sketch. Model points are tenths of a millimetre, x to the
// right and y downward; angles are degrees counter-clockwise as a person reads the sketch
// (a vector pointing up has 90 degrees). Scales are model units per device unit.
// Everything here is pure arithmetic, so the drawing code stays a thin layer over it.
#include <cstdint>

#include "common/values.h"
#include "model/geometry.h"

namespace dvk {

class TdvkLine;

PointD MidPoint(PointD a, PointD b);
// The middle of two integer points, each coordinate rounded half away from zero.
PointTenths MidPoint(PointTenths a, PointTenths b);
// Direction of a -> b, 0 <= angle < 360; 0 for a zero vector.
double DirectionAngle(PointD a, PointD b);
// p turned about centre by angle degrees (counter-clockwise on the sketch); each coordinate
// rounded to four decimals, or half away from zero to whole units for integer points.
PointD Rotate(PointD p, PointD centre, double angle);
PointTenths Rotate(PointTenths p, PointTenths centre, double angle);
// The point at distance from `from` toward `to` (from itself when the two coincide).
PointD PointAlong(PointD from, PointD to, double distance);
// The point at distance from origin in the direction of reference turned by angle degrees.
PointD PointAtAngle(PointD origin, PointD reference, double angle, double distance);

// The radius of a circular arc of the given rise over the chord, and back; 8 decimals. Both
// answer 0 where no such arc exists (a rise or chord that is not positive, a radius shorter
// than half the chord).
double ArcRadiusFromRise(double rise, double chord);
double ArcRiseFromRadius(double radius, double chord);

// A model value in device units: whole units (half away from zero), or tenths of a unit.
int32_t ScaleDown(double value, double scale);
double ScaleDownF(double value, double scale);

// The circular arc a side is drawn as: the part of the circle of radius |R1| about the side's
// centre that lies on the bulging side of the chord (the side the bounding box counts), from
// the start point's angle through Sweep degrees (negative: clockwise on the sketch).
struct ArcSpan {
    PointD Center;
    double Radius = 0;
    double StartAngle = 0;
    double Sweep = 0;
};
// A radius shorter than half the chord is stretched to it, so the arc still meets both
// corners. Returns false for a straight side or one that misses a corner.
[[nodiscard]] bool SideArc(const TdvkLine& line, ArcSpan& arc);
// The middle of a side: of its chord when straight, of its arc otherwise.
PointD SideMiddle(const TdvkLine& line);

}  // namespace dvk
