// The demo catalog's reference window (data/demo-catalog/README.md): a tilt-turn sash of
// 700 x 1400 expanded against the catalog as it ships, imported into a scratch copy.
#include <gtest/gtest.h>

#include "engine/side_attributes.h"
#include "support/engine_fixture.h"

namespace dvk::test {
namespace {

// The catalog is copied into a RAM folder so the shipped files stay untouched. The recording
// prompt lets the test check afterwards that the expansion asked nothing.
TEST(DemoCatalogTest, ReferenceTiltTurnWindow) {
    TempFolder folder{TempFolder::Medium::Ram};
    CopyDemoCatalog(folder.Path());
    std::unique_ptr<Catalog> catalog = Catalog::Open(folder.Path());
    RecordingPrompt prompt;
    FixedClock clock{DateTime{45000}};
    Workspace ws(*catalog, prompt, clock);

    TdvkConstruction pos;
    pos.BuildContour({.Width = 700, .Height = 1400}, 202);
    pos.FalzType = 101;
    pos.FlugelType = 402;
    pos.StulpType = 301;
    TdvkFlugel& sash = *pos.Flugel1;
    sash.FurnComp = std::make_unique<TdvkFurnComp>(&sash);
    TdvkFurnComp& comp = *sash.FurnComp;
    comp.FurnSys = "1201";
    comp.ProfSys = "PVC13";
    comp.Color = "WHT";
    comp.MainComplect = "LQ-DK-L";
    comp.HandleComplect = "LQ-HW";
    comp.HingeComplect = "LQ-HG-100";
    comp.Properties = {"0=12", "0=21", "0=32", "1=41"};
    CatalogLookups lookups(*catalog);
    // Side attributes are applied from catalog lookups before the expansion reads the sash.
    ApplySideAttributes(sash, lookups);

    ExpandSashFittings(ws, comp, {"WHT", "WHT"});

    EXPECT_TRUE(prompt.Silent());
    // The items are ordered by article code. The same article stays as separate items when it
    // differs by side or note, which is why LQ260001 and LQ900004 appear several times.
    EXPECT_EQ(EngineFixture::Items(sash),
              (std::vector<std::string>{
                  "LQ101004 x1 s3 [LQ-DK-L]",                 // gear by height, Dm 15
                  "LQ170001 x1 s3 [LQ-DK-L] 'верхняя' L350",  // rods: FFH - FG(3) - 350
                  "LQ170001 x1 s3 [LQ-DK-L] 'нижняя' L350",
                  "LQ209002 x1 s2 [LQ-DK-L] 'верхний'",  // corner drives
                  "LQ209002 x1 s4 [LQ-DK-L] 'нижний'",
                  "LQ210002 x1 s2 [LQ-DK-L]",  // stay by width
                  "LQ220001 x1 s0 [LQ-HG-100]",
                  "LQ221001 x1 s0 [LQ-HG-100]",
                  "LQ223002 x1 s0 [LQ-HG-100]",
                  "LQ226001 x1 s0 [LQ-HG-100]",
                  "LQ230002 x1 s0 [LQ-HG-100]",  // covers in white
                  "LQ231001 x1 s0 [LQ-HG-100]",
                  "LQ240001 x2 s3 [LQ-DK-L]",
                  "LQ241001 x1 s1 [LQ-DK-L]",
                  "LQ255001 x2 s0 [LQ-DK-L]",
                  "LQ260001 x4 s3 [LQ-DK-L]",  // strike plates
                  "LQ260001 x1 s2 [LQ-DK-L] 'верхний'",
                  "LQ260001 x1 s4 [LQ-DK-L] 'нижний'",
                  "LQ260001 x1 s1 [LQ-DK-L]",
                  "LQ263001 x1 s2 [LQ-DK-L]",
                  "LQ269001 x1 s4 [LQ-DK-L] 'нижний'",
                  "LQ320002 x1 s0 [LQ-HW]",
                  "LQ900001 x2 s0 [LQ-HW]",
                  "LQ900004 x8 s3 [LQ-DK-L]",
                  "LQ900004 x2 s2 [LQ-DK-L] 'верхний'",
                  "LQ900004 x4 s4 [LQ-DK-L] 'нижний'",
                  "LQ900004 x2 s2 [LQ-DK-L]",
                  "LQ900004 x2 s1 [LQ-DK-L]",
                  "LQ900008 x1 s4 [LQ-DK-L] 'нижний'",
              }));
    // 700 is half of the 1400 height, because no user handle height is set on the complect.
    EXPECT_EQ(sash.Lines[2]->HandlePos, 700);  // the handle at half height
}

}  // namespace
}  // namespace dvk::test
