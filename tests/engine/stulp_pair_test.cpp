// A stulp pair 500 + 700 x 1400 with the left sash main: the passive sash's rules look at the
// main sash through UseIfArt, FFGA and the adjacent side lengths, so the main sash must be
// expanded first.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace dvk::test {
namespace {

using Items = std::vector<std::string>;

// Builds a 1200 x 1400 stulp pair split at 500 and gives each sash a complect: MAIN has four
// FrnSide rows with only side 3 handled, plus a rule that places the LOCK article of GEAR. PASSIVE
// has simple elements whose conditions depend on the adjacent sash's article, FFGA value, side
// lengths and stulp type. Each test chooses complects with Choose and then calls Expand or
// ExpandError on the sashes. The passive tests rely on the main sash having been expanded first.
// The fixture f is rebuilt in SetUp for every test, so AdjacentSideNumberMustExist can clear and
// replace the passive rules without affecting the others.
class StulpPairTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.Build(
            {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoLeftMain, .HX = 500, .HY = 700});
        f.AddComplect("MAIN", {{"Image", 1}});
        for (int side = 1; side <= 4; ++side)
            f.Add("FrnSide.DB", {{"ID", "MAIN"}, {"Side", side}, {"Handled", side == 3 ? 1 : 0}});
        f.AddElement("GEAR");
        f.AddArt("GEAR", "LOCK", {{"FFHMax", 2400}});
        f.AddRule("MAIN", "GEAR",
                  {{"DefineHandleHeight", 1}, {"Condition", 2}, {"HandleSideNo", 3}});

        f.AddComplect("PASSIVE");
        // Kept only when the adjacent sash carries LOCK. E-OTHER below names NONE, so NEVER is
        // missing from the expected items.
        f.AddSimple("PASSIVE", "E-LOCKED", "KEEP", {{"UseIfArt", "LOCK"}});
        f.AddSimple("PASSIVE", "E-OTHER", "NEVER", {{"UseIfArt", "NONE"}});
        // FFGA(3) reads 700 here, the handle position checked in the test, so ROD comes out at 700
        // - 100 = L600.
        f.AddSimple("PASSIVE", "E-ROD", "ROD",
                    {{"UseLen", 1}, {"LenFormula", "FFGA(3) - 100"}, {"MinLen", 100}});
        // Side 3 of the adjacent sash is 1400 long, so the minimum of 1400 passes and TALLER's
        // 1401 fails; the bound is inclusive.
        f.AddSimple("PASSIVE", "E-TALL", "TALL", {{"FFL21No", 3}, {"FFL21Min", 1400}});
        f.AddSimple("PASSIVE", "E-TALLER", "TALLER", {{"FFL21No", 3}, {"FFL21Min", 1401}});
        // Side 2 of the adjacent sash is 500 wide, so a maximum of exactly 500 still lets NARROW
        // in.
        f.AddSimple("PASSIVE", "E-NARROW", "NARROW", {{"FFL22No", 2}, {"FFL22Max", 500}});
        f.AddSimple("PASSIVE", "E-STULP1", "STULP1", {{"StulpType", 2}});  // bit 1: stulp type 1
        // Bit 64 does not match this pair, so SINGLE is absent while STULP1 (bit 2) is present.
        f.AddSimple("PASSIVE", "E-SINGLE", "SINGLE", {{"StulpType", 64}});
    }
    EngineFixture f;
};

TEST_F(StulpPairTest, PassiveSashFollowsTheMainOne) {
    f.Choose(f.Sash1(), "MAIN");
    f.Choose(f.Sash2(), "PASSIVE");
    // Main first: the passive sash's conditions read values that exist only after the main sash is
    // expanded.
    f.Expand(f.Sash1());
    f.Expand(f.Sash2());
    // Lines[2] is the handled side 3; this 700 is the value FFGA(3) feeds into ROD's length.
    EXPECT_EQ(f.Sash1().Lines[2]->HandlePos, 700);
    EXPECT_EQ(f.Items(f.Sash1()), Items{"LOCK x1 s0 [MAIN]"});
    EXPECT_EQ(f.Items(f.Sash2()),
              (Items{"KEEP x1 s0 [PASSIVE]", "NARROW x1 s0 [PASSIVE]", "ROD x1 s0 [PASSIVE] L600",
                     "STULP1 x1 s0 [PASSIVE]", "TALL x1 s0 [PASSIVE]"}));
}

TEST_F(StulpPairTest, PassiveSashFirstStopsAtTheAdjacentArticle) {
    f.Choose(f.Sash2(), "PASSIVE");
    // MAIN was never chosen, so E-LOCKED's UseIfArt has no adjacent article to compare, and the
    // whole expansion fails.
    EXPECT_EQ(
        f.ExpandError(f.Sash2()),
        "В БД наборов фурнитуры в комплекте [Комплект PASSIVE]\r\nсодержится элемент фурнитуры "
        "[Элемент E-LOCKED],\r\nдля которого определена ссылка на артикул смежной штульповой "
        "створки.\r\nКомплект для смежной створки еще не определен. Установите сначала "
        "комплект на соседнюю створку!");
    // A failed expansion adds nothing, not even the elements that do not depend on the adjacent
    // sash.
    EXPECT_TRUE(f.Items(f.Sash2()).empty());
}

TEST_F(StulpPairTest, AdjacentSideNumberMustExist) {
    // Clears the passive elements from SetUp, so the only rule left is the side-5 one added below.
    f.Cat().FrnSet.Empty();
    // Side 5 lies outside the four sides set up, so the check fails before any length is compared.
    f.AddRule("PASSIVE", "E-TALL", {{"FFL21No", 5}, {"FFL21Max", 2000}});
    f.Choose(f.Sash1(), "MAIN");
    f.Choose(f.Sash2(), "PASSIVE");
    EXPECT_EQ(
        f.ExpandError(f.Sash2()),
        "В БД наборов фурнитуры в комплекте [Комплект PASSIVE]\r\nсодержится элемент фурнитуры "
        "[Элемент E-TALL],\r\nдля которого определены условия установки, зависящие от\r\nдлины "
        "стороны смежной створки.\r\nНомер стороны смежной створки в условиях определен неверно!");
}

}  // namespace
}  // namespace dvk::test
