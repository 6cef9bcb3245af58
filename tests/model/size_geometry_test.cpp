#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/construction.h"
#include "model/sketch_geometry.h"

namespace dvk {
namespace {

constexpr double kTol = 1e-6;

TEST(SketchGeometry, PointHelpers) {
    EXPECT_EQ(MidPoint(PointTenths{0, 0}, PointTenths{5, -5}), (PointTenths{3, -3}))
        << "halves round away from zero";
    EXPECT_DOUBLE_EQ(DirectionAngle(PointD{0, 0}, PointD{0, -10}), 90) << "up on the sketch";
    EXPECT_DOUBLE_EQ(DirectionAngle(PointD{0, 0}, PointD{0, 10}), 270);
    EXPECT_DOUBLE_EQ(DirectionAngle(PointD{3, 3}, PointD{3, 3}), 0);

    const PointD up = Rotate(PointD{10, 0}, PointD{0, 0}, 90);  // counter-clockwise as seen
    EXPECT_NEAR(up.X, 0, kTol);
    EXPECT_NEAR(up.Y, -10, kTol);
    EXPECT_EQ(Rotate(PointTenths{10, 0}, PointTenths{0, 0}, -45), (PointTenths{7, 7}));

    const PointD along = PointAlong({0, 0}, {30, 40}, 10);
    EXPECT_NEAR(along.X, 6, kTol);
    EXPECT_NEAR(along.Y, 8, kTol);
    const PointD same = PointAlong({2, 2}, {2, 2}, 10);
    EXPECT_EQ(same.X, 2);
    const PointD turned = PointAtAngle({0, 0}, {10, 0}, 90, 5);
    EXPECT_NEAR(turned.X, 0, kTol);
    EXPECT_NEAR(turned.Y, -5, kTol);
}

TEST(SketchGeometry, ArcRadiusAndRise) {
    EXPECT_DOUBLE_EQ(ArcRadiusFromRise(300, 1000), 566.66666667);
    EXPECT_DOUBLE_EQ(ArcRadiusFromRise(500, 1000), 500) << "a semicircle";
    EXPECT_EQ(ArcRadiusFromRise(0, 1000), 0);
    EXPECT_EQ(ArcRadiusFromRise(300, -1), 0);
    EXPECT_NEAR(ArcRiseFromRadius(566.66666667, 1000), 300, 1e-6);
    EXPECT_EQ(ArcRiseFromRadius(400, 1000), 0) << "no arc of that radius spans the chord";
    EXPECT_EQ(ArcRiseFromRadius(400, 0), 0);
}

TEST(SketchGeometry, ScaleDown) {
    EXPECT_EQ(ScaleDown(25, 10), 3);
    EXPECT_EQ(ScaleDown(-25, 10), -3);
    EXPECT_DOUBLE_EQ(ScaleDownF(12345, 10), 1234.5);
    EXPECT_DOUBLE_EQ(ScaleDownF(1, 3), 0.3);
}

struct ArcCase {
    const char* name;
    ShapeKind kind;
    float radius;
    PointD middle;  // of the arc side, tenths
};

// The arc side of every shape bulges outward, away from its centre, and its middle is where
// the opening lines of a sash turning about it meet.
TEST(SketchGeometry, ArcsBulgeAwayFromTheirCentre) {
    const ArcCase cases[] = {
        {"arch, radius matches rise", ShapeKind::Arch, 566.6667f, {5000, 0}},
        {"semicircle", ShapeKind::Arch, 500, {5000, -2000}},
        {"flat arch", ShapeKind::Arch, 2000, {5000, 3000 - 635.0833}},
        // Too short a radius is stretched to half the chord: the arc still meets the corners.
        {"radius too short", ShapeKind::Arch, 100, {5000, -2000}},
        {"rectangle with a round top", ShapeKind::Rectangle, 500, {5000, -5000}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        TdvkConstruction pos;
        pos.BuildContour({.Width = 1000,
                          .Height = 1500,
                          .Kind = c.kind,
                          .HX = 300,
                          .R1 = c.radius,
                          .R2 = c.radius},
                         0);
        const TdvkLine& top = *pos.Flugel1->Lines[1];
        ArcSpan arc;
        ASSERT_TRUE(SideArc(top, arc));
        EXPECT_LT(arc.Sweep, 0) << "left to right over the top is clockwise";
        EXPECT_GE(arc.Sweep, -180.0001);
        const PointD m = SideMiddle(top);
        EXPECT_NEAR(m.X, c.middle.X, 0.01);
        EXPECT_NEAR(m.Y, c.middle.Y, 0.01);
    }
}

TEST(SketchGeometry, StraightSideMiddleIsTheChordsMiddle) {
    TdvkConstruction pos;
    pos.BuildContour({.Width = 1000, .Height = 800, .Kind = ShapeKind::TriangleRightUpright},
                     0);  // triangle: the slanted side is side 0
    ArcSpan arc;
    EXPECT_FALSE(SideArc(*pos.Flugel1->Lines[0], arc));
    const PointD m = SideMiddle(*pos.Flugel1->Lines[0]);
    EXPECT_DOUBLE_EQ(m.X, 5000);
    EXPECT_DOUBLE_EQ(m.Y, 4000);
}

// A side travelled the other way round keeps its bulge on its own left, as the bounding box
// counts it.
TEST(SketchGeometry, ArcOnAVerticalSide) {
    TdvkFlugel sash;
    sash.BuildPolygon({{0, 10000}, {0, 0}, {5000, 0}, {5000, 10000}}, 2, 5000, 5000);
    ArcSpan arc;
    ASSERT_TRUE(SideArc(*sash.Lines[2], arc));  // downward at x = 500 mm: bulges to the right
    const PointD m = SideMiddle(*sash.Lines[2]);
    EXPECT_NEAR(m.X, 10000, 0.01);
    EXPECT_NEAR(m.Y, 5000, 0.01);
    EXPECT_EQ(sash.GetFalzSize(), (SizeMm{1000, 1000}));
}

}  // namespace
}  // namespace dvk
