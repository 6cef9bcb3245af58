#include "model/size_grid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/construction.h"

namespace dvk {
namespace {

// Rows as values only: row -> chain -> values along the row's axis.
using Rows = std::vector<std::vector<std::vector<int32_t>>>;

Rows ValuesOf(const std::vector<TdvkSizing>& rows, bool horizontal) {
    Rows out;
    for (const TdvkSizing& row : rows) {
        auto& chains = out.emplace_back();
        for (const TdvkSizePointList& chain : row.Chains) {
            auto& values = chains.emplace_back();
            for (const TdvkSizePoint& p : chain.Points) {
                values.push_back(horizontal ? p.X : p.Y);
                EXPECT_EQ(horizontal ? p.Y : p.X, 0) << "the other coordinate stays 0";
            }
        }
    }
    return out;
}

struct GridCase {
    const char* name;
    TdvkShape shape;
    TdvkSizeOptions options;
    Rows horz;
    Rows vert;
};

TEST(SizeGrid, ConstructionChainsAndRows) {
    const TdvkSizeOptions all = TdvkSizeOptions::All();
    const GridCase cases[] = {
        // The sides lie on the box and the outer chains repeat the sash's: one row each way.
        {"rectangle", {.Width = 700, .Height = 1400}, all, {{{0, 700}}}, {{{0, 1400}}}},
        // The sashes' widths share a row; the overall width does not fit beside them.
        {"stulp 500 + 700",
         {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoRightMain, .HX = 500, .HY = 700},
         all,
         {{{0, 500}, {500, 1200}}, {{0, 1200}}},
         {{{0, 1400}}}},
        {"trapezoid, left side lower",
         {.Width = 1000, .Height = 1400, .Kind = ShapeKind::TrapezoidLeftLower, .HX = 700},
         all,
         {{{0, 1000}}},
         {{{0, 700, 1400}}, {{0, 1400}}}},
        {"trapezoid, right side lower",
         {.Width = 1000, .Height = 1400, .Kind = ShapeKind::TrapezoidRightLower, .HX = 700},
         all,
         {{{0, 1000}}},
         {{{0, 700, 1400}}, {{0, 1400}}}},
        // The slanted side runs corner to corner of the box: nothing beyond the box.
        {"triangle",
         {.Width = 1000, .Height = 800, .Kind = ShapeKind::TriangleRightUpright},
         all,
         {{{0, 1000}}},
         {{{0, 800}}}},
        // The arch's straight sides end at the springing line, below the apex.
        {"arch",
         {.Width = 1000,
          .Height = 1500,
          .Kind = ShapeKind::Arch,
          .HX = 300,
          .R1 = 566.67f,
          .R2 = 566.67f},
         all,
         {{{0, 1000}}},
         {{{0, 300, 1500}}, {{0, 1500}}}},
        // Too flat to reach the top: the apex is 63.5 mm above the springing line, and the
        // box and the overall height start there, not at 0.
        {"flat arch",
         {.Width = 1000,
          .Height = 1500,
          .Kind = ShapeKind::Arch,
          .HX = 300,
          .R1 = 2000,
          .R2 = 2000},
         all,
         {{{0, 1000}}},
         {{{236, 300, 1500}}, {{236, 1500}}}},
        // Without leaving out box points every side repeats a box edge, which is dropped.
        {"rectangle, sides with box points",
         {.Width = 700, .Height = 1400},
         {false, true, false},
         {{{0, 700}}},
         {{{0, 1400}}}},
        {"trapezoid, sides with box points",
         {.Width = 1000, .Height = 1400, .Kind = ShapeKind::TrapezoidLeftLower, .HX = 700},
         {false, true, false},
         {{{0, 1000}}},
         {{{0, 700, 1400}}, {{0, 1400}}}},
        // The sashes' boxes come with any option; the sides only with 1 or 2.
        {"stulp, outer only",
         {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoLeftMain, .HX = 500, .HY = 700},
         {true, false, false},
         {{{0, 500}, {500, 1200}}, {{0, 1200}}},
         {{{0, 1400}}}},
        {"trapezoid, outer only",
         {.Width = 1000, .Height = 1400, .Kind = ShapeKind::TrapezoidLeftLower, .HX = 700},
         {true, false, false},
         {{{0, 1000}}},
         {{{0, 1400}}}},
        {"no options",
         {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoRightMain, .HX = 500, .HY = 700},
         {},
         {},
         {}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        TdvkConstruction pos;
        pos.BuildContour(c.shape, 0);
        TdvkSizeGrid grid;
        grid.Build(pos, c.options);
        EXPECT_EQ(ValuesOf(grid.HorzRows, true), c.horz);
        EXPECT_EQ(ValuesOf(grid.VertRows, false), c.vert);
        for (const TdvkSizing& row : grid.HorzRows) EXPECT_EQ(row.TextAngle, 0);
        for (const TdvkSizing& row : grid.VertRows) EXPECT_EQ(row.TextAngle, 90);
        const SizeMm size = pos.GetSize();
        EXPECT_EQ(grid.BoxRight - grid.BoxLeft, size.Width);
        EXPECT_EQ(grid.BoxBottom - grid.BoxTop, size.Height);
    }
}

TEST(SizeGrid, SingleSashUsesItsOwnBox) {
    TdvkConstruction pos;
    pos.BuildContour(
        {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoLeftMain, .HX = 500, .HY = 700}, 0);
    TdvkSizeGrid grid;
    grid.Build(*pos.Flugel2, TdvkSizeOptions::All());
    // The box and the chains keep the sash's place in the construction.
    EXPECT_EQ(grid.BoxLeft, 500);
    EXPECT_EQ(grid.BoxRight, 1200);
    EXPECT_EQ(grid.BoxBottom, 1400);
    EXPECT_EQ(ValuesOf(grid.HorzRows, true), (Rows{{{500, 1200}}}));
    EXPECT_EQ(ValuesOf(grid.VertRows, false), (Rows{{{0, 1400}}}));
}

TEST(SizeGrid, UnusedSecondSashAddsNothing) {
    TdvkConstruction pos;
    pos.BuildContour(
        {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoRightMain, .HX = 500, .HY = 700}, 0);
    // A single sash whose second sash still holds an old contour.
    pos.FlugelMode = SashMode::Single;
    TdvkSizeGrid grid;
    grid.Build(pos, TdvkSizeOptions::All());
    EXPECT_EQ(ValuesOf(grid.HorzRows, true), (Rows{{{0, 500}}}));

    TdvkConstruction empty;
    grid.Build(empty, TdvkSizeOptions::All());
    EXPECT_TRUE(grid.HorzRows.empty()) << "a box without extent measures nothing";
    EXPECT_TRUE(grid.VertRows.empty());
}

TEST(SizeGrid, RebuildReplacesEarlierRows) {
    TdvkConstruction stulp, rect;
    stulp.BuildContour(
        {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoRightMain, .HX = 500, .HY = 700}, 0);
    rect.BuildContour({.Width = 700, .Height = 1400}, 0);
    TdvkSizeGrid grid;
    grid.Build(stulp, TdvkSizeOptions::All());
    grid.Build(rect, TdvkSizeOptions::All());
    EXPECT_EQ(ValuesOf(grid.HorzRows, true), (Rows{{{0, 700}}}));
    grid.Build(rect, {});
    EXPECT_TRUE(grid.HorzRows.empty());
    EXPECT_TRUE(grid.VertRows.empty());
    EXPECT_EQ(grid.BoxRight, 700) << "the box is there to draw the sketch without dimensions";
}

TEST(SizePointList, AddPointSortAndCompare) {
    TdvkSizePointList a;
    EXPECT_EQ(a.AddPoint({700, 0}), 0);
    EXPECT_EQ(a.AddPoint({0, 0}), 1);
    EXPECT_EQ(a.AddPoint({700, 0}), -1) << "an equal point is not added twice";
    EXPECT_EQ(a.AddPoint({700, 5}), 2) << "equal only when both coordinates are";
    a.SortByX();
    EXPECT_EQ(a.First(), (TdvkSizePoint{0, 0}));
    EXPECT_EQ(a.Last().X, 700);

    TdvkSizePointList b;
    b.AddPoint({0, 0});
    b.AddPoint({700, 0});
    b.AddPoint({700, 5});
    b.Caption = "другая подпись";
    EXPECT_TRUE(a.SameAs(b));
    b.SortByY();
    b.Points[0] = {0, 1};
    EXPECT_FALSE(a.SameAs(b));
    b.ClearPoints();
    EXPECT_EQ(b.Count(), 0);
    EXPECT_EQ(b.First(), TdvkSizePoint{});
}

TEST(FormatMeasurement, WholeOrOneDecimal) {
    const std::pair<double, const char*> cases[] = {
        {650, "650"},    {650.5, "650,5"},
        {0, "0"},        {1199.96, "1200"},  // rounds to a whole number first: no "1200,0"
        {12.25, "12,3"}, {0.04, "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatMeasurement(value), text) << value;
}

}  // namespace
}  // namespace dvk
