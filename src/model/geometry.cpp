/*
 * Distance and angle helpers for the sash sketch. DirectionAngle turns a y-down sketch vector into
 * a reader's angle, and LegAngle combines two such directions with the dot-product angle to give a
 * contour corner angle.
 */
#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dvk {

double Distance(PointD a, PointD b) { return std::hypot(b.X - a.X, b.Y - a.Y); }

double DirectionAngle(double dx, double dy) {
    // Negating dy turns y-down into y-up, so the vector (0, -10), which points up on the sketch,
    // gives atan2(10, 0) = 90.
    double a = std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
    if (a < 0) a += 360.0;
    return a;
}

double LegAngle(PointD a, PointD v, PointD b) {
    const double ux = v.X - a.X, uy = v.Y - a.Y;
    const double wx = b.X - v.X, wy = b.Y - v.Y;
    const double lu = std::hypot(ux, uy), lw = std::hypot(wx, wy);
    if (lu == 0 || lw == 0) return -1;
    const double a1 = DirectionAngle(ux, uy);
    const double a2 = DirectionAngle(wx, wy);
    double m;
    if (a1 > 180) {
        m = 360 - a1 + a2;
        if (m > 360) m -= 360;
    } else {
        m = a2 - a1;
    }
    // The y flip of the sketch does not change the dot product.
    const double c = std::clamp((ux * wx + uy * wy) / (lu * lw), -1.0, 1.0);
    const double t = std::acos(c) * 180.0 / std::numbers::pi;
    // For example, a = (0,0), v = (10,0), b = (10,-10) gives a1 = 0, a2 = 90, m = 90 and t = 90,
    // so 270; a straight run gives m = 0, t = 0 and so 180.
    return (m <= 0 || m >= 180) ? 180 - t : 180 + t;
}

}  // namespace dvk
