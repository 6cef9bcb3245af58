// Side attributes from the main complect's side rows, and the preview assignment that sets
// nothing but codes and side attributes. A 700 x 1400 rectangle: side 1 is the left side
// (1400 mm, bottom to top), 2 the top, 3 the right side, 4 the bottom.
#include "engine/side_attributes.h"

#include <gtest/gtest.h>

#include "engine/complect_assign.h"
#include "model/construction.h"
#include "support/fake_catalog.h"

namespace dvk::test {
namespace {

// Builds a side row for the given side number, handled flag and handle direction, leaving every
// other field at its default.
ComplectSide Row(int32_t side, bool handled, int32_t handleDirect = 0) {
    ComplectSide r;
    r.Side = side;
    r.Handled = handled;
    r.HandleDirect = handleDirect;
    return r;
}

// One case: the main complect's picture, the handle complect code, whether side 1's row is
// handled, and whether the user height 1050 is used. It also holds the expected Handled flag and
// HandlePos.
struct HandleCase {
    const char* name;
    int32_t mainImage;
    std::string handleComplect;
    bool rowHandled;
    bool useUserHeight;
    bool handled;
    int32_t handlePos;
};
// Cases print by name, so the test list stays readable.
void PrintTo(const HandleCase& c, std::ostream* os) { *os << c.name; }

class HandleSideTest : public ::testing::TestWithParam<HandleCase> {};

// Side 1 is the 1400 mm left side, so without the user height a handle sits at its middle, 700.
TEST_P(HandleSideTest, HandleNeedsAHandleComplectOrAMainPictureWithHandle) {
    const HandleCase& c = GetParam();
    FakeCatalog catalog;
    catalog.complects["K"] = {"K", c.mainImage, 0, {Row(1, c.rowHandled)}};
    TdvkConstruction pos;
    pos.BuildContour({.Width = 700, .Height = 1400}, 201);
    PreviewComplect(catalog, *pos.Flugel1,
                    {"K", "", c.handleComplect, "", "", "", "", 1050, c.useUserHeight});
    const TdvkLine& side = *pos.Flugel1->Lines[0];
    EXPECT_EQ(side.Handled, c.handled);
    EXPECT_EQ(side.HandlePos, c.handlePos);
    EXPECT_EQ(side.HandleMarkX != 0, c.handled) << "the mark sits 1 mm inside when handled";
}

// Picture 6 needs a handle complect to get a handle. Pictures 1, 5 and 0 (the last with H) get
// one. A row that is not handled gets none, whatever the picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandleSideTest,
    ::testing::Values(HandleCase{"Picture6AloneIsNotEnough", 6, "", true, false, false, 0},
                      HandleCase{"Picture6WithHandleComplect", 6, "H", true, false, true, 700},
                      HandleCase{"Picture1", 1, "", true, false, true, 700},
                      HandleCase{"Picture5AtUserHeight", 5, "", true, true, true, 1050},
                      HandleCase{"Picture0WithHandleComplectAtUserHeight", 0, "H", true, true, true,
                                 1050},
                      HandleCase{"RowWithoutHandle", 3, "H", false, false, false, 0}),
    [](const ::testing::TestParamInfo<HandleCase>& p) { return std::string(p.param.name); });

class SideAttributesTest : public ::testing::Test {
protected:
    // K's rows make side 1 hinged with RotSide 4, side 3 opening and handled in direction 1, and
    // side 4 driven. K also has a row for side 9, which this four-sided sash lacks. H has a
    // picture and a colour but no rows.
    SideAttributesTest() {
        pos.BuildContour({.Width = 700, .Height = 1400}, 201);
        ComplectSide open = Row(3, true, 1);
        open.OpenMode = true;
        open.RotSide = 1;
        ComplectSide hinges = Row(1, false);
        hinges.Banded = true;
        hinges.RotSide = 4;  // taken only by a side that opens
        ComplectSide drive = Row(4, false);
        drive.Drived = true;
        catalog.complects["K"] = {"K", 1, 0x0000FF, {hinges, open, drive, Row(9, true)}};
        catalog.complects["H"] = {"H", 2, 0x00FF00, {}};
    }
    TdvkFlugel& Sash() { return *pos.Flugel1; }
    // Writes each side as open flag, RotSide, handle flag, HandlePos, banded flag and driven flag.
    // So "--1-0B-" is a closed side with RotSide -1, banded and without a handle.
    std::string Sides() {
        std::string out;
        for (const auto& l : Sash().Lines)
            out += std::string(l->OpenMode ? "O" : "-") + std::to_string(l->RotSide) +
                   (l->Handled ? "H" : "-") + std::to_string(l->HandlePos) +
                   (l->Banded ? "B" : "-") + (l->Drived ? "D" : "-") + " ";
        return out;
    }

    FakeCatalog catalog;
    TdvkConstruction pos;
};

TEST_F(SideAttributesTest, RowsSetTheirSidesAndOthersKeepTheirs) {
    Sash().Lines[1]->Banded = true;  // side 2 has no row
    PreviewComplect(catalog, Sash(), {"K"});
    // Side 2 keeps its banding, and side 3 gets RotSide 0 and a handle at 700, half its length.
    // Sides without an opening row keep RotSide -1.
    EXPECT_EQ(Sides(), "--1-0B- --1-0B- O0H700-- --1-0-D ");
    // Measured from the end of the right side (direction 1): 700 mm up from its bottom.
    EXPECT_EQ(Sash().Lines[2]->HandleMarkY, 7000);
    const TdvkFurnComp& comp = *Sash().FurnComp;
    EXPECT_EQ(comp.MainImage, 1);
    EXPECT_EQ(comp.HingeImage, 20);
    EXPECT_EQ(comp.HingeColor, 0x0000FF) << "the main complect's colour without hinge complect";
}

TEST_F(SideAttributesTest, WithoutMainComplectEverySideIsReset) {
    PreviewComplect(catalog, Sash(), {"K"});
    // A choice with only a handle complect resets every side, yet H's picture still reaches
    // HandleImage.
    PreviewComplect(catalog, Sash(), {"", "", "H"});
    EXPECT_EQ(Sides(), "--1-0-- --1-0-- --1-0-- --1-0-- ");
    EXPECT_EQ(Sash().Lines[2]->HandleMarkX, 0);
    EXPECT_EQ(Sash().FurnComp->HandleImage, 2);
}

TEST_F(SideAttributesTest, AnEmptyChoiceIsResetAndLeavesTheSides) {
    PreviewComplect(catalog, Sash(), {"K"});
    const std::string before = Sides();
    TdvkFurnComp& comp = *Sash().FurnComp;
    comp.MainComplect.clear();
    comp.FurnSys = "1201";
    // With MainComplect emptied by hand, applying again clears FurnSys and sets MainImage to -1
    // without touching the sides.
    ApplySideAttributes(Sash(), catalog);
    EXPECT_EQ(Sides(), before);
    EXPECT_EQ(comp.FurnSys, "");
    EXPECT_EQ(comp.MainImage, -1);
}

// Previews both sashes, then the whole construction. A re-preview of the same complect keeps the
// existing item, and the user height 900 lands on the main sash's right side.
TEST(PreviewComplectTest, NeverTouchesTheOtherSashOrTheItems) {
    FakeCatalog catalog;
    catalog.complects["K"] = {"K", 1, 0, {Row(3, true)}};
    TdvkConstruction pos;
    pos.BuildContour(
        {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoLeftMain, .HX = 500, .HY = 700}, 201);
    for (TdvkFlugel* sash : {pos.Flugel1.get(), pos.Flugel2.get()}) {
        PreviewComplect(catalog, *sash, {"K"});
        sash->FurnComp->FurnSys = "1201";
        sash->FurnComp->Items.push_back(std::make_unique<TdvkFurnItem>(sash->FurnComp.get()));
    }

    PreviewComplect(catalog, pos, {"K", "", "", "", "", "", "", 900, true}, {"K"});
    ASSERT_TRUE(pos.Flugel1->FurnComp);
    EXPECT_EQ(pos.Flugel1->FurnComp->Items.size(), 1u);
    EXPECT_EQ(pos.Flugel1->Lines[2]->HandlePos, 900);

    // Emptying the main sash in a preview keeps the passive sash's complect.
    PreviewComplect(catalog, pos, {}, {"K"});
    EXPECT_FALSE(pos.Flugel1->FurnComp);
    EXPECT_EQ(pos.Flugel1->Lines[2]->RotSide, -1);
    EXPECT_EQ(pos.Flugel1->Lines[2]->HandlePos, 900) << "a removed complect leaves the handle";
    ASSERT_TRUE(pos.Flugel2->FurnComp);
    EXPECT_EQ(pos.Flugel2->FurnComp->Items.size(), 1u);
}

// On a single-sash shape, a choice for the passive sash does not keep the second sash's complect,
// and it is removed.
TEST(PreviewComplectTest, SingleSashFreesTheSecondSash) {
    FakeCatalog catalog;
    TdvkConstruction pos;
    pos.BuildContour({.Width = 700, .Height = 1400}, 201);
    pos.Flugel2->FurnComp = std::make_unique<TdvkFurnComp>(pos.Flugel2.get());
    PreviewComplect(catalog, pos, {"K"}, {"K"});
    EXPECT_TRUE(pos.Flugel1->FurnComp);
    EXPECT_FALSE(pos.Flugel2->FurnComp);
}

}  // namespace
}  // namespace dvk::test
