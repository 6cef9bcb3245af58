/*
 * Checks ComplectFitsSash, which compares each side of a sash with the side rows a fake catalog
 * gives for a complect. Each case starts from WindowSides, changes at most one thing and builds a
 * contour of the given shape. A verdict can then be traced to the single reason its name gives.
 */
#include "model/complect_fit.h"

#include <gtest/gtest.h>

#include "model/construction.h"
#include "support/fake_catalog.h"

namespace dvk {
namespace {

// A row with a wide angle range of 80..160 and no radius, so only the size limits can refuse a
// rectangle.
ComplectSide Side(int32_t side, int32_t minSize, int32_t maxSize) {
    ComplectSide s;
    s.Side = side;
    s.MinSize = minSize, s.MaxSize = maxSize;
    s.MinAngle = 80, s.MaxAngle = 160;
    s.MinRadius = 0, s.MaxRadius = 0;
    return s;
}

// Window sides: left and right 1000..2000 mm, top and bottom 400..1000 mm.
std::vector<ComplectSide> WindowSides() {
    return {Side(1, 1000, 2000), Side(2, 400, 1000), Side(3, 1000, 2000), Side(4, 400, 1000)};
}

TEST(ComplectFitsSash, EverySideMustMeetItsRow) {
    const TdvkShape kSegmentArch{.Width = 1000,
                                 .Height = 1500,
                                 .Kind = ShapeKind::Arch,
                                 .HX = 300,
                                 .R1 = 566.7f,
                                 .R2 = 566.7f};
    struct Case {
        const char* name;
        TdvkShape shape;
        void (*change)(std::vector<ComplectSide>&);
        bool fits;
    };
    // A 700 x 1400 rectangle has sides of 1400, 700, 1400 and 700 mm. 1000 x 2000 sits on both
    // maxima. 2100 passes side 1's maximum of 2000, and 300 falls under side 2's minimum of 400.
    // MaxAngle 89.99 refuses the rectangle's 90 degree corners.
    const Case cases[] = {
        {"rectangle within every range", {.Width = 700, .Height = 1400}, nullptr, true},
        {"limits are inclusive", {.Width = 1000, .Height = 2000}, nullptr, true},
        {"side too long", {.Width = 700, .Height = 2100}, nullptr, false},
        {"side too short", {.Width = 300, .Height = 1400}, nullptr, false},
        {"angle above the range",
         {.Width = 700, .Height = 1400},
         [](std::vector<ComplectSide>& s) { s[2].MaxAngle = 89.99; },
         false},
        {"a row for a side the sash lacks",
         {.Width = 700, .Height = 1400},
         [](std::vector<ComplectSide>& s) { s[3].Side = 5; },
         false},
        {"three rows for four sides",
         {.Width = 700, .Height = 1400},
         [](std::vector<ComplectSide>& s) { s.pop_back(); },
         false},
        {"segment arc not allowed", kSegmentArch,
         [](std::vector<ComplectSide>& s) { s[1].MaxRadius = 600; }, false},
        {"segment arc allowed", kSegmentArch,
         [](std::vector<ComplectSide>& s) {
             // HalfRadius admits the arch's segment arc of 566.7 mm within MaxRadius 600. The
             // arch's vertical sides run from y 15000 to 3000 tenths, which is 1200 mm, so a
             // MinSize of 1200 still admits them at the inclusive limit.
             s[1].MaxRadius = 600, s[1].HalfRadius = true;
             s[0].MinSize = s[2].MinSize = 1200;
         },
         true},
        {"radius above the range", kSegmentArch,
         [](std::vector<ComplectSide>& s) {
             // A MaxRadius of 566 is just under the arc's 566.7 mm, so an arch that otherwise fits
             // is refused.
             s[1].MaxRadius = 566, s[1].HalfRadius = true;
             s[0].MinSize = s[2].MinSize = 1200;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake catalog and new rows for each case, so no change made by one case reaches the
        // next.
        test::FakeCatalog catalog;
        std::vector<ComplectSide> sides = WindowSides();
        if (c.change) c.change(sides);
        catalog.complects["K"] = {"K", 0, 0, sides};
        TdvkConstruction pos;
        pos.BuildContour(c.shape, 0);
        EXPECT_EQ(ComplectFitsSash(*pos.Flugel1, "K", catalog), c.fits);
    }
}

TEST(ComplectFitsSash, WithoutRowsOnlyAnEmptySashFits) {
    test::FakeCatalog catalog;
    TdvkFlugel empty;
    // With no rows for the code, a sash without sides fits, but the four-sided sash below does
    // not.
    EXPECT_TRUE(ComplectFitsSash(empty, "NONE", catalog));
    TdvkConstruction pos;
    pos.BuildContour({.Width = 700, .Height = 1400}, 0);
    EXPECT_FALSE(ComplectFitsSash(*pos.Flugel1, "NONE", catalog));
}

}  // namespace
}  // namespace dvk
