// The tilt-turn windows of the demo orders as a fitter would check their item lists: one gear
// on the handle side for the sash's backset and the side's length, the handle halfway up, a
// corner drive at the top and at the bottom, one stay for the sash's width, one bottom hinge
// of the complect's hand, one handle and the covers in the fittings colour, strike plates of the
// order's strike-plate system, rods of a length that fits the sash. The exact list of the catalog's
// reference window is the engine's own test; this one holds for every shape and size the demo
// orders carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "catalog/lookup/params.h"
#include "catalog/workspace.h"
#include "common/values.h"
#include "documents/demo_data.h"
#include "documents/order.h"
#include "support/recording_prompt.h"

namespace dvk::test {
namespace {

// What the catalog says of an article as an element's article.
struct ArtRow {
    double DornMin = 0, DornMax = 0;
    double FFBMin = 0, FFBMax = 0, FFHMin = 0, FFHMax = 0, R1Min = 0, R1Max = 0;
    int64_t Direct = 0, HandleHeight = 0;
    std::string Color, ProfSys;
};

class DemoWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Table& art = catalog.FrnArt;
        for (bool ok = art.First(); ok; ok = art.Next()) {
            const std::string element = art.FieldAsString("ID"),
                              article = art.FieldAsString("CatalogID");
            elements[article].insert(element);
            const auto f = [&art](const char* field) { return art.FieldAsFloat(field); };
            rows[{element, article}] = {f("DornMassMin"),
                                        f("DornMassMax"),
                                        f("FFBMin"),
                                        f("FFBMax"),
                                        f("FFHMin"),
                                        f("FFHMax"),
                                        f("FFR1Min"),
                                        f("FFR1Max"),
                                        art.FieldAsInteger("Direct"),
                                        art.FieldAsInteger("HandleHeight"),
                                        art.FieldAsString("Color"),
                                        art.FieldAsString("ProfSys")};
        }
        Table& abd = catalog.FrnAbd;
        for (bool ok = abd.First(); ok; ok = abd.Next())
            covers[{abd.FieldAsString("CatalogID"), abd.FieldAsString("Color")}] =
                abd.FieldAsString("AccessoryID");
        strikeElements = Values(catalog.FrnItem, "HasProfSys");
        tilting = Values(catalog.FrnComp, "Kipp");
    }

    // The IDs of the table's rows whose flag field is 1.
    static std::set<std::string> Values(Table& table, const char* flag) {
        std::set<std::string> ids;
        for (bool ok = table.First(); ok; ok = table.Next())
            if (table.FieldAsInteger(flag) == 1) ids.insert(table.FieldAsString("ID"));
        return ids;
    }

    // The sash's items whose article is an article of one of the elements.
    std::vector<const TdvkFurnItem*> Of(const TdvkFurnComp& comp, std::set<std::string> of) const {
        std::vector<const TdvkFurnItem*> found;
        for (const auto& it : comp.Items) {
            const auto e = elements.find(it->ID);
            if (e == elements.end()) continue;
            for (const auto& element : e->second)
                if (of.count(element)) {
                    found.push_back(it.get());
                    break;
                }
        }
        return found;
    }

    // The catalog row of the article under the first of the elements that has it.
    const ArtRow& Row(const std::string& article, std::set<std::string> of) const {
        for (const auto& element : of)
            if (const auto r = rows.find({element, article}); r != rows.end()) return r->second;
        static const ArtRow none;
        return none;
    }

    // The side the catalog puts the complect's handle on; 0 when none.
    int32_t HandleSide(const std::string& complect) {
        Table& sides = catalog.FrnSide;
        for (bool ok = sides.First(); ok; ok = sides.Next())
            if (sides.FieldAsString("ID") == complect && sides.FieldAsInteger("Handled") == 1)
                return static_cast<int32_t>(sides.FieldAsInteger("Side"));
        return 0;
    }

    void CheckSash(const TdvkFlugel& sash, int32_t handleSide);

    Catalog& catalog = DemoCatalog();
    std::map<std::string, std::set<std::string>> elements;  // article -> its elements
    std::map<std::pair<std::string, std::string>, ArtRow> rows;
    std::map<std::pair<std::string, std::string>, std::string> covers;  // (article, colour)
    std::set<std::string> strikeElements, tilting;
};

int Total(const std::vector<const TdvkFurnItem*>& items) {
    int n = 0;
    for (const auto* it : items) n += it->Count;
    return n;
}

void DemoWindowTest::CheckSash(const TdvkFlugel& sash, int32_t handleSide) {
    const TdvkFurnComp& comp = *sash.FurnComp;
    const SizeMm size = sash.GetFalzSize();
    const double backset = GetDornMass(catalog, sash.DornType, false);

    ASSERT_GT(handleSide, 0);
    const auto gears = Of(comp, {"E0100"});
    ASSERT_EQ(gears.size(), 1u);
    EXPECT_EQ(gears[0]->Count, 1);
    EXPECT_EQ(gears[0]->SideNo, handleSide);
    const ArtRow& gear = Row(gears[0]->ID, {"E0100"});
    EXPECT_TRUE(gear.DornMin <= backset && backset <= gear.DornMax) << gears[0]->ID;

    // The gear's length follows the handled side, and the handle sits at the gear's fixed
    // height or else halfway up that side.
    const TdvkLine& handled = *sash.Lines.at(handleSide - 1);
    const double handledLength = sash.SideLengthMm(handleSide - 1);
    EXPECT_TRUE(gear.FFHMin <= handledLength && handledLength <= gear.FFHMax)
        << gears[0]->ID << " for a side of " << handledLength;
    EXPECT_TRUE(handled.Handled);
    EXPECT_EQ(handled.HandlePos,
              gear.HandleHeight != 0 ? gear.HandleHeight : RoundHalfAway(handledLength / 2));

    const auto drives = Of(comp, {"E0200"});
    EXPECT_EQ(Total(drives), 2);
    std::set<std::string> ends;
    for (const auto* d : drives) ends.insert(d->Comment);
    EXPECT_EQ(ends, (std::set<std::string>{"верхний", "нижний"}));

    // One stay: by the sash's width, or on an arch by the arch's radius.
    const auto stays = Of(comp, {"E0300", "E0330"});
    ASSERT_EQ(Total(stays), 1);
    if (const ArtRow& stay = Row(stays[0]->ID, {"E0300"}); stay.FFBMax != 0) {
        EXPECT_TRUE(stay.FFBMin <= size.Width && size.Width <= stay.FFBMax) << stays[0]->ID;
    } else {
        const ArtRow& arch = Row(stays[0]->ID, {"E0330"});
        float radius = 0;
        for (const auto& line : sash.Lines) radius = std::max(radius, line->R1 / 10);
        EXPECT_TRUE(arch.R1Min <= radius && radius <= arch.R1Max) << stays[0]->ID;
    }

    const auto hinges = Of(comp, {"E0400", "E0450"});
    ASSERT_EQ(Total(hinges), 1);
    EXPECT_TRUE(catalog.FrnComp.Locate("ID", FieldValue(comp.MainComplect)));
    EXPECT_EQ(Row(hinges[0]->ID, {"E0400", "E0450"}).Direct,
              catalog.FrnComp.FieldAsInteger("Direct"))
        << hinges[0]->ID << " is for the other hand";

    const auto handles = Of(comp, {"E1100", "E1101", "E1102"});
    ASSERT_EQ(Total(handles), 1);
    EXPECT_EQ(Row(handles[0]->ID, {"E1100", "E1101", "E1102"}).Color, comp.Color) << handles[0]->ID;

    // Every article with covers brings the cover of the fittings colour, or the colourless one
    // where the catalog has none in that colour.
    std::set<std::string> ids;
    for (const auto& it : comp.Items) ids.insert(it->ID);
    for (const auto& it : comp.Items) {
        auto cover = covers.find({it->ID, comp.Color});
        if (cover == covers.end()) cover = covers.find({it->ID, ""});
        if (cover != covers.end()) {
            EXPECT_TRUE(ids.count(cover->second)) << it->ID;
        }
    }

    const auto strikes = Of(comp, strikeElements);
    EXPECT_FALSE(strikes.empty());
    for (const auto* s : strikes)
        EXPECT_EQ(Row(s->ID, strikeElements).ProfSys, comp.ProfSys) << s->ID;

    for (const auto& it : comp.Items) {
        EXPECT_GT(it->Count, 0) << it->ID;
        if (it->Length != 0) {
            EXPECT_TRUE(it->Length >= 100 && it->Length <= std::max(size.Width, size.Height))
                << it->ID << " " << it->Length;
        }
    }
}

TEST_F(DemoWindowTest, TiltTurnWindowsArePlausible) {
    RecordingPrompt prompt;
    FixedClock clock{MakeDate(2025, 4, 1)};
    Workspace ws{catalog, prompt, clock};
    int checked = 0;
    for (const auto& file : DemoFiles(".dfo370")) {
        TdvkOrder order(ws);
        ASSERT_TRUE(order.LoadFromFile(file));
        for (int i = 0; i < order.Count(); ++i) {
            const TdvkConstruction& pos = order.Items(i);
            for (const TdvkFlugel* sash : {pos.Flugel1.get(), pos.Flugel2.get()}) {
                if (!sash->FurnComp || sash->FurnComp->HandleComplect.empty() ||
                    !tilting.count(sash->FurnComp->MainComplect))
                    continue;
                SCOPED_TRACE(order.OrderNo + " " + pos.PosNo + " " + sash->FurnComp->MainComplect);
                CheckSash(*sash, HandleSide(sash->FurnComp->MainComplect));
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 7);  // every tilt-turn sash with a handle in the three demo orders
}

}  // namespace
}  // namespace dvk::test
