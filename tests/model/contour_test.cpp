/*
 * Checks the contour built for each shape and the geometry taken from it. Coordinates are whole
 * tenths of a millimetre, with y growing downward. A 700 x 1400 mm rectangle therefore has the
 * corners (0,14000), (0,0), (7000,0) and (7000,14000): bottom left first, then clockwise. Side k
 * runs from corner k to corner k + 1, so side 0 is the left side going up and side 2 is the right
 * side going down. Sizes, lengths and rectangles come back in millimetres and angles in degrees.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/construction.h"

namespace dvk {
namespace {

using Corners = std::vector<std::pair<int32_t, int32_t>>;

// The corners as (X, Y) pairs in contour order, ready to compare with the expected lists.
Corners CornersOf(const TdvkFlugel& sash) {
    Corners out;
    for (const auto& p : sash.Points) out.emplace_back(p->X, p->Y);
    return out;
}

// first and second are the expected corners of Flugel1 and Flugel2; an empty list means that sash
// gets no contour.
struct ShapeCase {
    const char* name;
    TdvkShape shape;
    SashMode mode;
    Corners first;
    Corners second;
};

TEST(BuildContour, EveryShapeGivesItsCornersInContourOrder) {
    // The stulp shapes split the 1200 mm width at HX = 500, giving two sashes that share the edge
    // at x = 5000. In the trapezoids the lower side is HX = 1200 mm high, so its top corner lies
    // 300 mm (3000 tenths) below the top. In the arch the chord lies HX = 300 mm below the top.
    // Kind 8 builds the same contour as a rectangle.
    const ShapeCase cases[] = {
        {"rectangle",
         {.Width = 700, .Height = 1400},
         SashMode::Single,
         {{0, 14000}, {0, 0}, {7000, 0}, {7000, 14000}},
         {}},
        {"stulp, right main",
         {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoRightMain, .HX = 500, .HY = 700},
         SashMode::TwoRightMain,
         {{0, 14000}, {0, 0}, {5000, 0}, {5000, 14000}},
         {{5000, 14000}, {5000, 0}, {12000, 0}, {12000, 14000}}},
        {"stulp, left main",
         {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoLeftMain, .HX = 500, .HY = 700},
         SashMode::TwoLeftMain,
         {{0, 14000}, {0, 0}, {5000, 0}, {5000, 14000}},
         {{5000, 14000}, {5000, 0}, {12000, 0}, {12000, 14000}}},
        {"trapezoid, left lower",
         {.Width = 1000, .Height = 1500, .Kind = ShapeKind::TrapezoidLeftLower, .HX = 1200},
         SashMode::Single,
         {{0, 15000}, {0, 3000}, {10000, 0}, {10000, 15000}},
         {}},
        {"trapezoid, right lower",
         {.Width = 1000, .Height = 1500, .Kind = ShapeKind::TrapezoidRightLower, .HX = 1200},
         SashMode::Single,
         {{0, 15000}, {0, 0}, {10000, 3000}, {10000, 15000}},
         {}},
        {"triangle, vertical right",
         {.Width = 1000, .Height = 1000, .Kind = ShapeKind::TriangleRightUpright},
         SashMode::Single,
         {{0, 10000}, {10000, 0}, {10000, 10000}},
         {}},
        {"triangle, vertical left",
         {.Width = 1000, .Height = 1000, .Kind = ShapeKind::TriangleLeftUpright},
         SashMode::Single,
         {{0, 10000}, {0, 0}, {10000, 10000}},
         {}},
        {"arch",
         {.Width = 1000,
          .Height = 1500,
          .Kind = ShapeKind::Arch,
          .HX = 300,
          .R1 = 566.7f,
          .R2 = 566.7f},
         SashMode::Single,
         {{0, 15000}, {0, 3000}, {10000, 3000}, {10000, 15000}},
         {}},
        {"a kind the dialog does not offer",
         {.Width = 700, .Height = 1400, .Kind = static_cast<ShapeKind>(8)},
         SashMode::Single,
         {{0, 14000}, {0, 0}, {7000, 0}, {7000, 14000}},
         {}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TdvkConstruction pos;
        // 201 is a backset that every sash with a contour must receive.
        pos.BuildContour(c.shape, 201);
        EXPECT_EQ(pos.FlugelMode, c.mode);
        EXPECT_EQ(CornersOf(*pos.Flugel1), c.first);
        EXPECT_EQ(CornersOf(*pos.Flugel2), c.second);
        for (const TdvkFlugel* sash : {pos.Flugel1.get(), pos.Flugel2.get()}) {
            // A closed contour has as many lines as corners.
            ASSERT_EQ(sash->Lines.size(), sash->Points.size());
            const size_t n = sash->Points.size();
            for (size_t k = 0; k < n; ++k) {
                EXPECT_EQ(sash->Lines[k]->StartPoint, sash->Points[k].get());
                EXPECT_EQ(sash->Lines[k]->EndPoint, sash->Points[(k + 1) % n].get());
            }
            // A second sash with no contour is not checked for the backset.
            if (n > 0) {
                EXPECT_EQ(sash->DornType, 201);
            }
        }
    }
}

TEST(BuildContour, RebuildingReplacesTheOldContour) {
    TdvkConstruction pos;
    pos.BuildContour(
        {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoRightMain, .HX = 500, .HY = 700}, 0);
    // The triangle has no second sash, so rebuilding must empty the points and lines that the
    // stulp pair left in Flugel2.
    pos.BuildContour({.Width = 1000, .Height = 1000, .Kind = ShapeKind::TriangleRightUpright}, 0);
    EXPECT_EQ(pos.Flugel1->Points.size(), 3u);
    EXPECT_TRUE(pos.Flugel2->Points.empty());
    EXPECT_TRUE(pos.Flugel2->Lines.empty());
}

TEST(Geometry, RectangleSizesLengthsAndAngles) {
    TdvkConstruction pos;
    pos.BuildContour({.Width = 700, .Height = 1400}, 0);
    const TdvkFlugel& sash = *pos.Flugel1;
    // The rectangle is given as left, top, right and bottom in millimetres.
    EXPECT_EQ(sash.GetFalzSize(), (SizeMm{700, 1400}));
    EXPECT_EQ(pos.GetSize(), (SizeMm{700, 1400}));
    EXPECT_EQ(sash.GetFalzRect(), (RectMm{0, 0, 700, 1400}));
    const float lengths[] = {1400, 700, 1400, 700};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(sash.SideLengthMm(i), lengths[i]) << "side " << i;
        EXPECT_FLOAT_EQ(sash.CornerAngle(i), 90) << "corner " << i;
    }
    // Index 4 is past the last of the four sides, so the length is -1.
    EXPECT_EQ(sash.SideLength(4), -1);
    // PrevSide wraps around: the side before side 0 is the last one, side 3.
    EXPECT_EQ(sash.PrevSide(0), 3);
    // Up, right, down, left: 90, 0, 270 and 180 degrees.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sash.Lines[i]->DirectionClass(), i % 2 == 0 ? 1 : 0);
}

TEST(Geometry, StulpPairAddsTheWidths) {
    TdvkConstruction pos;
    pos.BuildContour(
        {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoRightMain, .HX = 500, .HY = 700}, 0);
    // Each sash measures only its own part, while the position spans both: 500 + 700 = 1200 mm.
    EXPECT_EQ(pos.Flugel1->GetFalzSize(), (SizeMm{500, 1400}));
    EXPECT_EQ(pos.Flugel2->GetFalzSize(), (SizeMm{700, 1400}));
    EXPECT_EQ(pos.Flugel2->GetFalzRect(), (RectMm{500, 0, 1200, 1400}));
    EXPECT_EQ(pos.GetSize(), (SizeMm{1200, 1400}));
    EXPECT_EQ(pos.Flugel1->OtherFlugel(), pos.Flugel2.get());
    EXPECT_EQ(pos.Flugel2->OtherFlugel(), pos.Flugel1.get());
}

TEST(Geometry, ArchBulgesUpToTheTopOfTheBox) {
    TdvkConstruction pos;
    pos.BuildContour({.Width = 1000,
                      .Height = 1500,
                      .Kind = ShapeKind::Arch,
                      .HX = 300,
                      .R1 = 566.7f,
                      .R2 = 566.7f},
                     0);
    const TdvkFlugel& sash = *pos.Flugel1;
    // A radius of 566.7 mm is 5667 tenths, and half the 10000 chord is 5000. The centre then lies
    // sqrt(5667^2 - 5000^2) = 2667.3749 below the chord at y = 3000, that is at 5667.3749. The
    // arc's top is at 5667.3749 - 5667 = 0.3749, still inside the box's top row.
    const TdvkLine& top = *sash.Lines[1];
    EXPECT_FLOAT_EQ(top.CenterX, 5000);
    EXPECT_NEAR(top.CenterY, 5667.3749, 0.001);  // below the chord at y = 3000
    EXPECT_EQ(sash.FalzBox(), (BoxTenths{0, 0, 10000, 15000}));
    EXPECT_EQ(sash.GetFalzSize(), (SizeMm{1000, 1500}));
    EXPECT_TRUE(top.IsHalfRadius());
    // The arc leaves both vertical sides at the tangent's angle.
    EXPECT_NEAR(sash.CornerAngle(1), 151.93, 0.01);
    EXPECT_NEAR(sash.CornerAngle(2), 151.93, 0.01);
    EXPECT_FLOAT_EQ(sash.CornerAngle(0), 90);
}

// Arc extremes that fall between whole tenths widen the box outward, and the millimetre
// rectangle truncates toward zero, also left of the origin.
TEST(Geometry, ArcExtremesWidenTheBoxOutward) {
    struct Case {
        const char* name;
        int arcSide;
        BoxTenths box;
        SizeMm size;
        RectMm rect;
    };
    const Case cases[] = {
        // Left side bulging out to x = -2683.3752: the minimum becomes -2684.
        {"left side", 0, {-2684, 0, 10000, 10000}, {1268, 1000}, {-268, 0, 1000, 1000}},
        // Top side rising to y = -2683.3752 above the top row.
        {"top side", 1, {0, -2684, 10000, 10000}, {1000, 1268}, {0, -268, 1000, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TdvkFlugel sash;
        // BuildPolygon takes the corners, the index of the arc side and its two radii in tenths. A
        // radius of 6000 on a 10000 chord puts the centre sqrt(6000^2 - 5000^2) = 3316.6248 inside
        // the square, so the arc reaches 2683.3752 outside it. The box is then 12684 tenths wide,
        // which gives 1268 mm.
        sash.BuildPolygon({{0, 10000}, {0, 0}, {10000, 0}, {10000, 10000}}, c.arcSide, 6000, 6000);
        EXPECT_EQ(sash.FalzBox(), c.box);
        EXPECT_EQ(sash.GetFalzSize(), c.size);
        EXPECT_EQ(sash.GetFalzRect(), c.rect);
    }
    // An arch rising to y = 316.625, short of the top of the box: that minimum becomes 315.
    TdvkConstruction arch;
    // A radius of 6000 tenths puts the centre 3316.6248 below the chord at 3000, at 6316.6248, so
    // the top of the arc is at 316.6248.
    arch.BuildContour(
        {.Width = 1000, .Height = 1500, .Kind = ShapeKind::Arch, .HX = 300, .R1 = 600, .R2 = 600},
        0);
    EXPECT_EQ(arch.Flugel1->FalzBox(), (BoxTenths{0, 315, 10000, 15000}));
}

TEST(Geometry, ArcKindPredicates) {
    struct Case {
        const char* name;
        float r1, r2;
        bool circular, full, half, ellipse;
    };
    // On the 1000 mm chord of these arches, a radius of 500 equals half the chord, 566.7 is longer
    // and gives a flatter segment, and unequal radii give an ellipse. Zero radii leave the side
    // straight.
    const Case cases[] = {
        {"straight", 0, 0, false, false, false, false},
        {"semicircle", 500, 500, true, true, false, false},
        {"segment", 566.7f, 566.7f, true, false, true, false},
        {"ellipse", 600, 500, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TdvkConstruction pos;
        pos.BuildContour({.Width = 1000,
                          .Height = 1500,
                          .Kind = ShapeKind::Arch,
                          .HX = 500,
                          .R1 = c.r1,
                          .R2 = c.r2},
                         0);
        const TdvkLine& top = *pos.Flugel1->Lines[1];
        EXPECT_EQ(top.IsCircularArc(), c.circular);
        EXPECT_EQ(top.IsFullRadius(), c.full);
        EXPECT_EQ(top.IsHalfRadius(), c.half);
        EXPECT_EQ(top.IsEllipse(), c.ellipse);
    }
}

TEST(Geometry, SemicircleCentreAndBox) {
    TdvkConstruction pos;
    pos.BuildContour(
        {.Width = 1000, .Height = 1500, .Kind = ShapeKind::Arch, .HX = 500, .R1 = 500, .R2 = 500},
        0);
    const TdvkFlugel& sash = *pos.Flugel1;
    // With the radius equal to half the chord, the centre lies on the chord itself, at y = 5000
    // where HX = 500 mm places it.
    EXPECT_FLOAT_EQ(sash.Lines[1]->CenterX, 5000);
    EXPECT_FLOAT_EQ(sash.Lines[1]->CenterY, 5000);
    EXPECT_EQ(sash.GetFalzSize(), (SizeMm{1000, 1500}));
    EXPECT_FLOAT_EQ(sash.CornerAngle(1), 180);  // the arc continues the side
}

TEST(Geometry, TriangleCornersAndInclinedSide) {
    TdvkConstruction pos;
    pos.BuildContour({.Width = 1000, .Height = 1000, .Kind = ShapeKind::TriangleRightUpright}, 0);
    const TdvkFlugel& sash = *pos.Flugel1;
    // The corners are (0,10000), (10000,0) and (10000,10000). Side 0 is the diagonal, 1000 *
    // sqrt(2) = 1414.2136 mm long, and it meets the other two sides at 45 degrees.
    EXPECT_FLOAT_EQ(sash.CornerAngle(0), 45);
    EXPECT_FLOAT_EQ(sash.CornerAngle(1), 45);
    EXPECT_FLOAT_EQ(sash.CornerAngle(2), 90);
    EXPECT_NEAR(sash.SideLengthMm(0), 1414.2136, 0.001);
    // This rising diagonal is neither vertical (class 1) nor horizontal (class 0), and it gets
    // class 3.
    EXPECT_EQ(sash.Lines[0]->DirectionClass(), 3);
    EXPECT_EQ(sash.GetFalzSize(), (SizeMm{1000, 1000}));
}

TEST(Geometry, ArcCentreFollowsTheDirectionOfTravel) {
    // A side going down has its centre to the left, one going up to the right.
    TdvkFlugel sash;
    // Side 0 runs down from (0,0) to (0,10000). Its centre lies 3316.6248 to the left, the same
    // offset as in the box test but on the side the direction of travel picks.
    sash.BuildPolygon({{0, 0}, {0, 10000}, {-1, 10000}}, 0, 6000, 6000);
    EXPECT_FLOAT_EQ(sash.Lines[0]->CenterX, -3316.6248f);
    EXPECT_FLOAT_EQ(sash.Lines[0]->CenterY, 5000);
    TdvkFlugel up;
    up.BuildPolygon({{0, 10000}, {0, 0}, {1, 0}}, 0, 6000, 6000);
    EXPECT_FLOAT_EQ(up.Lines[0]->CenterX, 3316.6248f);
    // An arc too short for its chord has its centre on the chord.
    TdvkFlugel flat;
    // A radius of 100 tenths cannot span a chord of 10000, so the centre is put at the chord's
    // midpoint.
    flat.BuildPolygon({{0, 0}, {10000, 0}, {0, 1}}, 0, 100, 100);
    EXPECT_FLOAT_EQ(flat.Lines[0]->CenterX, 5000);
    EXPECT_FLOAT_EQ(flat.Lines[0]->CenterY, 0);
}

TEST(Geometry, EmptySashHasNoSize) {
    TdvkFlugel sash;
    EXPECT_EQ(sash.GetFalzSize(), (SizeMm{0, 0}));
    // -1 means there is no such side, and a sash without a handled side has a handle height of 0.
    EXPECT_EQ(sash.FirstHandledSide(), -1);
    EXPECT_EQ(sash.FirstBandedSide(), -1);
    EXPECT_EQ(sash.HandleHeight(), 0);
    EXPECT_EQ(sash.OtherFlugel(), nullptr);
}

TEST(PlaceHandle, MeasuresFromTheReferenceEndAndMarksInside) {
    struct Case {
        const char* name;
        TdvkShape shape;
        int side;
        int32_t position;
        int direction;
        int32_t markX, markY;
    };
    const TdvkShape rect{.Width = 700, .Height = 1400};
    const TdvkShape triangle{
        .Width = 1000, .Height = 1000, .Kind = ShapeKind::TriangleRightUpright};
    // Direction 0 measures from the side's start corner and 1 from its end, and the mark is set 10
    // tenths inside. Side 2 starts at (7000,0): 500 mm gives y = 5000, or 14000 - 5000 = 9000 from
    // its end, at x = 6990. Side 0 starts at (0,14000): 1050 mm gives 14000 - 10500 = 3500 at x =
    // 10. On the diagonal, 1000 tenths along is (707.1, 9292.9), and adding (7.07, 7.07) inward
    // rounds to (714, 9300).
    const Case cases[] = {
        {"right side from the top", rect, 2, 500, 0, 6990, 5000},
        {"right side from the bottom", rect, 2, 500, 1, 6990, 9000},
        {"left side from the bottom", rect, 0, 1050, 0, 10, 3500},
        {"inclined side, rounded to tenths", triangle, 0, 100, 0, 714, 9300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TdvkConstruction pos;
        pos.BuildContour(c.shape, 0);
        TdvkFlugel& sash = *pos.Flugel1;
        // The side is marked Handled first; the next test shows what PlaceHandle does on a side
        // without that mark.
        sash.Lines[c.side]->Handled = true;
        sash.PlaceHandle(c.side, c.position, c.direction);
        const TdvkLine& l = *sash.Lines[c.side];
        EXPECT_EQ(l.HandlePos, c.position);
        EXPECT_EQ(l.HandleMarkX, c.markX);
        EXPECT_EQ(l.HandleMarkY, c.markY);
        EXPECT_EQ(sash.FirstHandledSide(), c.side);
        // HandleHeight gives the handle position of the first handled side.
        EXPECT_EQ(sash.HandleHeight(), c.position);
    }
}

TEST(PlaceHandle, SideWithoutHandleIsCleared) {
    TdvkConstruction pos;
    pos.BuildContour({.Width = 700, .Height = 1400}, 0);
    TdvkLine& l = *pos.Flugel1->Lines[2];
    l.HandlePos = 700, l.HandleMarkX = 6990, l.HandleMarkY = 7000;
    // Side 2 of a new contour is not Handled, so the call clears the earlier values instead of
    // placing the handle at 900.
    pos.Flugel1->PlaceHandle(2, 900, 0);
    EXPECT_EQ(l.HandlePos, 0);
    EXPECT_EQ(l.HandleMarkX, 0);
    EXPECT_EQ(l.HandleMarkY, 0);
}

}  // namespace
}  // namespace dvk
