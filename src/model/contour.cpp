/*
 * Geometry of one sash side, measured on the corners it is linked to: chord length, arc kind from
 * R1 and R2, chord direction and the arc centre. Unlinked sides give -1 or 0 instead of failing.
 */
#include "model/contour.h"

#include <cmath>

#include "common/values.h"

namespace dvk {
namespace {

// Half a chord equal to the radius within the tolerance the model compares sizes with.
bool SameLength(double a, double b) { return !IsLessTol(a, b) && !IsGreaterTol(a, b); }

}  // namespace

double TdvkLine::ChordLength() const {
    if (!StartPoint || !EndPoint) return -1;
    return Distance(StartPoint->AsPointD(), EndPoint->AsPointD());
}

bool TdvkLine::IsCircularArc() const { return R1 != 0 && R1 == R2; }

// E.g. a 2000-tenth chord with R1 = 1000 is a semicircle; with R1 = 1500 it is a segment arc.
bool TdvkLine::IsFullRadius() const { return IsCircularArc() && SameLength(ChordLength() / 2, R1); }

bool TdvkLine::IsHalfRadius() const {
    return IsCircularArc() && !SameLength(ChordLength() / 2, R1);
}

bool TdvkLine::IsEllipse() const { return R1 != 0 && R2 != 0 && R1 != R2; }

int TdvkLine::DirectionClass() const {
    if (!StartPoint || !EndPoint) return 0;
    const int64_t dx = int64_t(EndPoint->X) - StartPoint->X;
    const int64_t dy = int64_t(EndPoint->Y) - StartPoint->Y;
    // A zero-length side has dy = 0 and so counts as horizontal; the 64-bit differences cannot
    // overflow.
    if (dy == 0) return 0;
    if (dx == 0) return 1;
    return 3;
}

void TdvkLine::ComputeCenter() {
    if (R1 == 0 || !StartPoint || !EndPoint) {
        CenterX = CenterY = 0;
        return;
    }
    const double sx = StartPoint->X, sy = StartPoint->Y;
    const double ex = EndPoint->X, ey = EndPoint->Y;
    const double dx = ex - sx, dy = ey - sy;
    const double chord = std::hypot(dx, dy);
    double cx, cy;
    if (chord == 0) {
        cx = ex - R1;
        cy = ey;
    } else {
        const double half = chord / 2;
        const double r = R1;
        // A radius shorter than half the chord puts the centre on the chord's midpoint. E.g. (0,0)
        // to (1600,0) with R1 = 1000: half 800, d = 600, centre (800, 600).
        const double d = r * r < half * half ? 0.0 : std::sqrt(r * r - half * half);
        // (-dy, dx) is the right-hand normal of the travel on a y-down sketch.
        cx = ex - dx / 2 + d * (-dy / chord);
        cy = ey - dy / 2 + d * (dx / chord);
    }
    CenterX = static_cast<float>(RoundTo4InPlace(cx));
    CenterY = static_cast<float>(RoundTo4InPlace(cy));
}

}  // namespace dvk
