/*
 * Implements the sketch's plane helpers on top of the shared geometry and rounding functions:
 * rotations, points along lines and on circles, conversion between arc rise and radius, device
 * scaling, and the arc a curved side is drawn as. Because y grows downward, each trigonometric
 * formula negates the sine term, so positive angles still turn counter-clockwise as seen.
 * SideMiddle uses SideArc and Rotate, and falls back to the chord's middle.
 */
#include "model/sketch_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/contour.h"

namespace dvk {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// (dx, dy) on the sketch turned counter-clockwise as seen: the y axis points down.
PointD Turned(double dx, double dy, double angle) {
    const double c = std::cos(angle * kDegree), s = std::sin(angle * kDegree);
    // This is the standard rotation with the sine terms negated, because y points down; e.g. (1,
    // 0) turned by 90 gives (0, -1), a point straight up.
    return {dx * c + dy * s, -dx * s + dy * c};
}

// The point at angle degrees on the circle about centre.
PointD OnCircle(PointD centre, double radius, double angle) {
    // Subtracting the sine term puts 90 degrees above the centre.
    return {centre.X + radius * std::cos(angle * kDegree),
            centre.Y - radius * std::sin(angle * kDegree)};
}

}  // namespace

PointD MidPoint(PointD a, PointD b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2}; }

PointTenths MidPoint(PointTenths a, PointTenths b) {
    // The sum is taken in double so that two large integers cannot overflow; e.g. (1, 1) and (2,
    // 4) give (2, 3), since 1.5 and 2.5 round half away from zero.
    return {RoundHalfAway((double(a.X) + b.X) / 2), RoundHalfAway((double(a.Y) + b.Y) / 2)};
}

double DirectionAngle(PointD a, PointD b) {
    // A zero vector has no direction, so it answers 0 before the component form is called.
    if (a.X == b.X && a.Y == b.Y) return 0;
    return DirectionAngle(b.X - a.X, b.Y - a.Y);
}

PointD Rotate(PointD p, PointD centre, double angle) {
    const PointD d = Turned(p.X - centre.X, p.Y - centre.Y, angle);
    double x = centre.X + d.X, y = centre.Y + d.Y;
    return {RoundTo4InPlace(x), RoundTo4InPlace(y)};
}

PointTenths Rotate(PointTenths p, PointTenths centre, double angle) {
    const PointD d = Turned(double(p.X) - centre.X, double(p.Y) - centre.Y, angle);
    return {RoundHalfAway(centre.X + d.X), RoundHalfAway(centre.Y + d.Y)};
}

PointD PointAlong(PointD from, PointD to, double distance) {
    const double length = Distance(from, to);
    // Coincident points give no direction, so the start point is returned instead of dividing by
    // zero.
    if (length == 0) return from;
    const double f = distance / length;
    return {from.X + (to.X - from.X) * f, from.Y + (to.Y - from.Y) * f};
}

PointD PointAtAngle(PointD origin, PointD reference, double angle, double distance) {
    // The reference's direction is measured from origin and then turned; e.g. a reference due
    // right and an angle of 90 put the point distance straight up.
    return OnCircle(origin, distance, DirectionAngle(origin, reference) + angle);
}

double ArcRadiusFromRise(double rise, double chord) {
    if (rise <= 0 || chord <= 0) return 0;
    const double half = chord / 2;
    // From half² + (R - rise)² = R² it follows that R = (half² + rise²) / (2 * rise); a chord of
    // 1000 with a rise of 100 gives (250000 + 10000) / 200 = 1300.
    return RoundDecimals((half * half + rise * rise) / (2 * rise), 8);
}

double ArcRiseFromRadius(double radius, double chord) {
    if (chord <= 0) return 0;
    const double half = chord / 2;
    const double square = radius * radius - half * half;
    if (square < 0) return 0;
    // This is the inverse, rise = R - sqrt(R² - half²); a radius of 1300 over a chord of 1000
    // gives 1300 - 1200 = 100.
    return RoundDecimals(radius - std::sqrt(square), 8);
}

int32_t ScaleDown(double value, double scale) { return RoundHalfAway(value / scale); }

double ScaleDownF(double value, double scale) { return RoundTo1(value / scale); }

bool SideArc(const TdvkLine& line, ArcSpan& arc) {
    // An R1 of 0 marks a straight side; both corners are needed to place an arc.
    if (line.R1 == 0 || !line.StartPoint || !line.EndPoint) return false;
    const PointD s = line.StartPoint->AsPointD(), e = line.EndPoint->AsPointD();
    arc.Center = line.Center();
    arc.Radius = std::max(std::fabs(double(line.R1)), Distance(s, e) / 2);
    arc.StartAngle = DirectionAngle(arc.Center, s);
    double ccw = DirectionAngle(arc.Center, e) - arc.StartAngle;
    // DirectionAngle answers in [0, 360), so the difference lies in (-360, 360) and is brought
    // into [0, 360) as the counter-clockwise sweep.
    if (ccw < 0) ccw += 360;
    if (ccw == 0) {  // no chord: nothing to draw
        arc.Sweep = 0;
        return true;
    }
    // Of the two ways round, take the one whose middle lies on the bulging side of the chord.
    const PointD m = OnCircle(arc.Center, arc.Radius, arc.StartAngle + ccw / 2);
    // The sign of this cross product tells on which side of the chord s -> e the trial middle
    // lies. R1's sign names the bulging side: when the signs agree, the counter-clockwise sweep is
    // kept, and otherwise the clockwise one, ccw - 360, is taken.
    const double cross = (m.X - s.X) * (e.Y - s.Y) - (m.Y - s.Y) * (e.X - s.X);
    arc.Sweep = cross * line.R1 >= 0 ? ccw : ccw - 360;
    return true;
}

PointD SideMiddle(const TdvkLine& line) {
    ArcSpan arc;
    // The start point turned through half the sweep about the centre lands on the arc's middle; a
    // zero sweep gives back the start point.
    if (SideArc(line, arc)) return Rotate(line.StartPoint->AsPointD(), arc.Center, arc.Sweep / 2);
    // A side with a missing corner answers a zero point.
    if (!line.StartPoint || !line.EndPoint) return {};
    return MidPoint(line.StartPoint->AsPointD(), line.EndPoint->AsPointD());
}

}  // namespace dvk
