#pragma once
// Corners and sides of a sash contour. Coordinates, radii and arc centres are tenths of a
// millimetre (x to the right, y downward); the side attributes come from the sash's main
// complect. A side never owns its corners: StartPoint and EndPoint point into the corner
// list of the same sash and are rebuilt whenever the contour is built or read.
#include <cstdint>
#include <string_view>

#include "model/geometry.h"

namespace dvk {

class TdvkFlugel;
class TSpecStream;

class TdvkPoint {
public:
    explicit TdvkPoint(TdvkFlugel* flugel = nullptr, int32_t x = 0, int32_t y = 0)
        : X(x), Y(y), Flugel(flugel) {}

    int32_t X = 0;
    int32_t Y = 0;
    TdvkFlugel* Flugel = nullptr;

    PointD AsPointD() const { return {double(X), double(Y)}; }
};

class TdvkLine {
public:
    explicit TdvkLine(TdvkFlugel* flugel = nullptr) : Flugel(flugel) {}

    float R1 = 0;  // 0: straight side
    float R2 = 0;  // equal to R1 for a circular arc
    float CenterX = 0;
    float CenterY = 0;
    TdvkPoint* StartPoint = nullptr;
    TdvkPoint* EndPoint = nullptr;
    bool OpenMode = false;
    int32_t RotSide = -1;  // 0-based side the sash turns about when it opens here; -1 none
    bool Handled = false;
    bool Banded = false;
    bool Drived = false;
    int32_t HandlePos = 0;  // mm from the reference end
    int32_t HandleMarkX = 0;
    int32_t HandleMarkY = 0;
    TdvkFlugel* Flugel = nullptr;

    // Chord length in tenths; -1 when an end point is missing.
    double ChordLength() const;
    PointD Center() const { return {CenterX, CenterY}; }

    bool IsCircularArc() const;
    bool IsFullRadius() const;  // a semicircle: half the chord equals the radius
    bool IsHalfRadius() const;  // a segment arc
    bool IsEllipse() const;
    // 1 for a vertical chord, 0 for a horizontal one (a point counts as horizontal), 3 else.
    int DirectionClass() const;

    // The arc centre from the end points and R1: on the perpendicular bisector of the chord,
    // to the right of the direction of travel on the sketch; (0, 0) for a straight side.
    void ComputeCenter();
    // The side record of the order file (the links are not part of it).
    void Write(TSpecStream& s) const;
    void Read(TSpecStream& s);
};

}  // namespace dvk
