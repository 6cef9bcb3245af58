/*
 * Checks three groups of catalog lookups, each test building its own fixture catalog. Complect
 * lookups read FrnComp.DB and per-side rows in FrnSide.DB. System lookups read SysList.DB,
 * SysProf.DB and COLORSET.DB. Parameter lookups read ParamList.DB, where each kind of parameter
 * takes its row only from its own range of IDs. Each group checks found values, the defaults
 * returned for missing codes and the exact error texts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "catalog/lookup/complects.h"
#include "catalog/lookup/params.h"
#include "catalog/lookup/systems.h"
#include "support/error_text.h"
#include "support/fixture_catalog.h"

namespace dvk {
namespace {
using test::ErrorText;

TEST(ComplectLookups, PresentAndMissingComplects) {
    test::FixtureCatalog fixture;
    Catalog& cat = fixture.Get();
    // K1 fills every complect field; K2 has only a name and a Printable of 2.
    fixture.Add("FrnComp.DB", {{"ID", "K1"},
                               {"Name", "Комплект"},
                               {"Group", 11},
                               {"Image", 7},
                               {"ScrColor", 255},
                               {"Printable", 1},
                               {"PrintName", "Печать"}});
    fixture.Add("FrnComp.DB", {{"ID", "K2"}, {"Name", "Второй"}, {"Printable", 2}});
    // K1 has two side rows told apart by Side, so the side number selects which HandleDirect is
    // read.
    fixture.Add("FrnSide.DB", {{"ID", "K1"}, {"Side", 1}, {"HandleDirect", 0}});
    fixture.Add("FrnSide.DB", {{"ID", "K1"}, {"Side", 2}, {"HandleDirect", 3}});

    EXPECT_EQ(GetComplectName(cat, "K1"), "Комплект");
    EXPECT_EQ(GetComplectGroup(cat, "K1"), 11);
    EXPECT_EQ(GetComplectImage(cat, "K1"), 7);
    EXPECT_EQ(GetComplectScrColor(cat, "K1"), 255);
    EXPECT_EQ(GetComplectPrintName(cat, "K1").PrintName, "Печать");
    EXPECT_TRUE(GetComplectPrintName(cat, "K1").Printable);
    EXPECT_FALSE(GetComplectPrintName(cat, "K2").Printable);  // only 1 is true
    // Side 2 of K1 gives 3, not the 0 from the first K1 row.
    EXPECT_EQ(GetSideHandleDirect(cat, "K1", 2), 3);

    // The defaults callers read as "no data".
    EXPECT_FALSE(ComplectExists(cat, "k1"));
    EXPECT_EQ(GetComplectGroup(cat, "k1"), 0);
    EXPECT_EQ(GetComplectImage(cat, "k1"), 0);
    // Not every default is zero: the screen colour of a missing complect is 0xFFFFFF.
    EXPECT_EQ(GetComplectScrColor(cat, "k1"), 0xFFFFFF);
    EXPECT_EQ(GetComplectPrintName(cat, "k1").PrintName, "");
    EXPECT_FALSE(GetComplectPrintName(cat, "k1").Printable);
    // An absent side of an existing complect, and a complect with no side rows, both give 0.
    EXPECT_EQ(GetSideHandleDirect(cat, "K1", 3), 0);
    EXPECT_EQ(GetSideHandleDirect(cat, "K2", 1), 0);
    // name starts non-empty to show that a failed TryGetComplectName clears it rather than leaving
    // the old value.
    std::string name = "stale";
    EXPECT_FALSE(TryGetComplectName(cat, "k1", name));
    EXPECT_EQ(name, "");
    EXPECT_TRUE(TryGetComplectName(cat, "K2", name));
    EXPECT_EQ(name, "Второй");
    // GetComplectName raises for a missing complect, with CR LF splitting the message.
    EXPECT_EQ(ErrorText([&] { GetComplectName(cat, "k1"); }),
              "В БД комплектов фурнитур отсутствуют\r\nданные для комплекта [k1]");
}

TEST(SystemLookups, SystemsAndColours) {
    test::FixtureCatalog fixture;
    Catalog& cat = fixture.Get();
    // The system ID is stored as text; SysProf points at it through FurnSysID and is itself looked
    // up by SchlSysID.
    fixture.Add("SysList.DB",
                {{"ID", "100"}, {"Name", "Система"}, {"CommonGrp", 42}, {"BaseColor", "W"}});
    fixture.Add("SysProf.DB", {{"SchlSysID", "S1"}, {"FurnSysID", "100"}, {"Name", "Профиль"}});
    fixture.Add("COLORSET.DB", {{"Color", "W"}, {"Name", "Белый"}});
    // A colour row with an empty code, used to show an empty code does not reach it.
    fixture.Add("COLORSET.DB", {{"Color", ""}, {"Name", "Без кода"}});

    EXPECT_EQ(GetSystemCommonGrp(cat, "100", false), 42);
    // The flag true turns a missing system into 0; false raises.
    EXPECT_EQ(GetSystemCommonGrp(cat, "101", true), 0);
    EXPECT_EQ(ErrorText([&] { GetSystemCommonGrp(cat, "101", false); }),
              "В БД отсутствуют данные для системы [101]!");
    EXPECT_EQ(GetSystemName(cat, "100"), "Система");
    // Name and base colour lookups give "" for a missing system and never raise.
    EXPECT_EQ(GetSystemName(cat, "101"), "");
    EXPECT_EQ(GetSystemBaseColor(cat, "100"), "W");
    EXPECT_EQ(GetSystemBaseColor(cat, "101"), "");
    EXPECT_EQ(GetSchlSysName(cat, "S1"), "Профиль");
    EXPECT_EQ(GetSchlSysName(cat, "S2"), "");
    EXPECT_EQ(GetColorName(cat, "W"), "Белый");
    // Colour codes are compared with case.
    EXPECT_EQ(GetColorName(cat, "w"), "");
    EXPECT_EQ(GetColorName(cat, ""), "");  // no seek, so the row without a code is not found
}

TEST(ParamLookups, EachListSeesOnlyItsOwnRangeOfCodes) {
    test::FixtureCatalog fixture;
    Catalog& cat = fixture.Get();
    // 150 is read as a rebate, 201 as dorn mass, 301 as a stulp type and 401 as an opening type;
    // 500 belongs to no list.
    fixture.Add(
        "ParamList.DB",
        {{"ID", 150}, {"Name", "Фальц 12"}, {"FalzLuft", 12}, {"FalzSize", 18}, {"FalzPos", 9}});
    fixture.Add("ParamList.DB", {{"ID", 201}, {"Name", "Дорн 35"}, {"DornMass", 37.5}});
    fixture.Add("ParamList.DB", {{"ID", 301}, {"Name", "Штульп"}, {"StulpType", 4}});
    fixture.Add("ParamList.DB", {{"ID", 401}, {"Name", "Поворотная"}, {"OpenType", 2}});
    // 500 carries a FalzLuft yet is still not a rebate, so the ID, not the fields present, decides
    // the list.
    fixture.Add("ParamList.DB", {{"ID", 500}, {"Name", "Ничей"}, {"FalzLuft", 1}});

    const FalzParams falz = GetFalzParams(cat, 150, false);
    EXPECT_EQ(falz.FalzLuft, 12);
    EXPECT_EQ(falz.FalzSize, 18);
    EXPECT_EQ(falz.FalzPos, 9);
    EXPECT_FLOAT_EQ(GetDornMass(cat, 201, false), 37.5f);
    EXPECT_EQ(GetStulpType(cat, 301, false), 4);
    EXPECT_EQ(GetOpenType(cat, 401, false), 2);
    EXPECT_EQ(GetFalzName(cat, 150), "Фальц 12");
    EXPECT_EQ(GetDornName(cat, 201), "Дорн 35");
    EXPECT_EQ(GetStulpName(cat, 301), "Штульп");
    EXPECT_EQ(GetOpenName(cat, 401), "Поворотная");

    // 500 is in no list, 201 not in the rebate list.
    EXPECT_EQ(GetFalzParams(cat, 500, true).FalzLuft, 0);
    // 201 exists with a name, but the rebate list still does not see it.
    EXPECT_EQ(GetFalzName(cat, 201), "");
    EXPECT_EQ(GetOpenName(cat, 500), "");
    // A row outside the dorn list gives mass 0 when the flag is true.
    EXPECT_EQ(GetDornMass(cat, 150, true), 0.0f);
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // Each list raises its own message and echoes the requested code, even a negative one.
    const Case cases[] = {
        {[&] { GetFalzParams(cat, 500, false); },
         "В БД параметров фальца отсутствуют данные для кода [500]!"},
        {[&] { GetDornMass(cat, 150, false); },
         "В БД параметров дорнмасса отсутствуют данные для кода [150]!"},
        {[&] { GetStulpType(cat, 401, false); },
         "В БД типов штульпа отсутствуют данные для кода [401]!"},
        {[&] { GetOpenType(cat, -1, false); },
         "В БД типов открываний створок отсутствуют данные для кода [-1]!"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorText(c.call), c.message);
}

}  // namespace
}  // namespace dvk
