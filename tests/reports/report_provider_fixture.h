/*
 * Builds a catalog, an order and a TDM_Report over them so a test can ask the provider for
 * variables and functions directly. ScriptedArgs and ScriptedObjects take the evaluator's place:
 * they hand functions ready values and record pictures instead of touching a template.
 * AddSmallCatalog, AddComplect and AddRow build the rows and the order's contents. Members are
 * constructed in declaration order, and ws takes catalog, prompt and clock while provider takes
 * ws, so they must stay declared in this order.
 */
#pragma once
// A small world for the report provider's tests: a catalog of two articles (A1 "Петля",
// B2 "Арка"), a complect MAIN, systems, a colour, roubles and three properties; an order of
// an active single-sash position with a complect, an inactive one and an active two-sash one;
// the provider over them, with scripted arguments and template objects for the functions.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalog/workspace.h"
#include "common/error.h"
#include "documents/order.h"
#include "model/flugel.h"
#include "model/formula.h"
#include "reports/report_provider.h"
#include "support/fixture_catalog.h"
#include "support/recording_prompt.h"

namespace dvk::test {

// Arguments already evaluated; nullopt stands for one whose evaluation fails.
class ScriptedArgs final : public FormulaArgs {
public:
    explicit ScriptedArgs(std::vector<std::optional<FormulaValue>> values)
        : values_(std::move(values)) {}
    size_t Count() const override { return values_.size(); }
    // A nullopt entry throws only when a function reads that argument, like an argument whose
    // evaluation fails. at() also throws for an index past Count.
    FormulaValue Value(size_t i) const override {
        if (!values_.at(i)) throw Error("ошибка в выражении");
        return *values_[i];
    }
    // Gives "arg0", "arg1" and so on in place of argument source text.
    std::string Source(size_t i) const override { return "arg" + std::to_string(i); }

private:
    std::vector<std::optional<FormulaValue>> values_;
};

// Template objects by name; records the pictures loaded.
class ScriptedObjects final : public ReportObjects {
public:
    // Answers from the names a test puts in the set. A load is only recorded as an (object, file)
    // pair; no file is read.
    bool HasObject(const std::string& name) const override { return names.contains(name); }
    void LoadPicture(const std::string& objectName, const std::string& file) override {
        loads.emplace_back(objectName, file);
    }
    std::set<std::string> names;
    std::vector<std::pair<std::string, std::string>> loads;
};

inline std::string Text(const std::optional<ReportValue>& v) {
    // "<unset>" tells a nullopt result apart from a value whose text is empty.
    return v ? FormulaToText(v->Value) : "<unset>";
}

inline void AddSmallCatalog(FixtureCatalog& c) {
    c.Add("Catalog.DB", {{"ID", "A1"},
                         {"Article", "ART-A"},
                         {"ProdArticle", "PA-1"},
                         {"Name", "Петля"},
                         {"Unit", "шт"},
                         {"Price", Money::FromInt(25)},
                         {"Coef", 1.5}});
    // B2 has no ProdArticle, Price or Coef, so tests see an article with those fields missing.
    c.Add("Catalog.DB", {{"ID", "B2"}, {"Article", "ART-B"}, {"Name", "Арка"}, {"Unit", "м"}});
    c.Add("FrnComp.DB",
          {{"ID", "MAIN"}, {"Name", "Основной"}, {"PrintName", "Поворотный"}, {"Printable", 1}});
    c.Add("FrnItem.DB", {{"ID", "A1"}, {"Name", "Петля в FrnItem"}, {"CommonGrp", 7}});
    c.Add("SysList.DB", {{"ID", "100"}, {"Name", "Система 100"}});
    c.Add("SysProf.DB", {{"SchlSysID", "SP1"}, {"Name", "Профиль 1"}});
    c.Add("COLORSET.DB", {{"Color", "СЕР"}, {"Name", "Серебро"}});
    c.Add("Currency.DB", {{"ID", 1},
                          {"Name", "руб"},
                          {"Nominative", "рубль"},
                          {"Genitive", "рубля"},
                          {"GenitivePlural", "рублей"},
                          {"Gender", 0},
                          {"Dec", 2},
                          {"Value", 1.0}});
    // IDs 25 and 31 are printable, 26 is not, and values of the same name appear in two groups.
    c.Add("SysProp.DB",
          {{"ID", 25}, {"GroupName", "Цвет"}, {"ValueName", "Белый"}, {"Printable", 1}});
    c.Add("SysProp.DB",
          {{"ID", 26}, {"GroupName", "Цвет"}, {"ValueName", "Серый"}, {"Printable", 0}});
    c.Add("SysProp.DB",
          {{"ID", 31}, {"GroupName", "Замок"}, {"ValueName", "Белый"}, {"Printable", 1}});
}

inline TdvkFurnComp& AddComplect(TdvkFlugel& sash, const std::vector<std::string>& ids) {
    // Replaces any complect the sash already had. Items get numbers 1, 2 and so on from their
    // index, all under MAIN.
    sash.FurnComp = std::make_unique<TdvkFurnComp>(&sash);
    TdvkFurnComp& comp = *sash.FurnComp;
    comp.FurnSys = "100";
    comp.ProfSys = "SP1";
    comp.Color = "СЕР";
    comp.MainComplect = "MAIN";
    for (size_t i = 0; i < ids.size(); ++i) {
        auto item = std::make_unique<TdvkFurnItem>(&comp);
        item->SetItem(ids[i], "MAIN", "", 0, "", static_cast<int32_t>(i + 1), 1);
        comp.Items.push_back(std::move(item));
    }
    return comp;
}

// Price and discounted price are the same, and Amount is Price * quantity, e.g. 40000 units at
// 1.5.
inline void AddRow(TdvkFlugel& sash, const std::string& id, float quantity, int64_t priceUnits) {
    auto row = std::make_unique<TdvkMatListItem>();
    row->ID = id;
    row->Quantity = quantity;
    row->Price = row->DiscPrice = Money::FromUnits(priceUnits);
    row->Amount = row->Price * quantity;
    sash.MatList.push_back(std::move(row));
}

class ReportProviderTest : public ::testing::Test {
protected:
    ReportProviderTest() {
        AddSmallCatalog(catalog);
        // The catalog folder is a temporary one, so nothing outside the test is read.
        ws.paths.CatalogDir = catalogFolder.Path().string();
        order.OrderNo = "З-17";
        order.Customer = "ООО «Окна»";
        order.RegDate = MakeDate(2024, 5, 6);
        order.FurnSys = "100";
        order.CurCurrency = 1;
        order.NDSTax = 20;
        order.TotalNDS = true;

        TdvkConstruction& first = order.Add();
        first.PosNo = "001";
        first.Name = "Окно";
        first.Number = 2;
        first.Note = {"левое", "правое"};
        first.ProfSys = "SP1";
        first.BuildContour({.Width = 700, .Height = 1400}, 0);
        TdvkFurnComp& comp = AddComplect(*first.Flugel1, {"A1", "B2"});
        // Entries pair an index with a SysProp ID. 999 has no row in the catalog, and 25 appears
        // twice.
        comp.Properties = {"0=25", "1=26", "2=31", "3=25", "4=999"};
        AddRow(*first.Flugel1, "B2", 1.5f, 40000);
        AddRow(*first.Flugel1, "A1", 2, 250000);

        TdvkConstruction& off = order.Add();
        // An inactive position with no contour, complect or material rows.
        off.PosNo = "002";
        off.Active = false;

        TdvkConstruction& pair = order.Add();
        pair.PosNo = "003";
        pair.Number = 1;
        pair.BuildContour(
            {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoLeftMain, .HX = 500, .HY = 700},
            0);
        // The two-sash position has a material row on its second sash only.
        AddRow(*pair.Flugel2, "A1", 1, 250000);
    }

    std::optional<ReportValue> Var(const std::string& name) { return provider.Variable(name); }
    // Calls with no arguments unless a test gives some. The objects member receives any picture
    // loads.
    std::optional<ReportValue> Call(const std::string& name,
                                    std::vector<std::optional<FormulaValue>> args = {}) {
        return provider.Function(name, ScriptedArgs(std::move(args)), objects);
    }

    FixtureCatalog catalog;
    TempFolder catalogFolder;
    RecordingPrompt prompt;
    // A fixed clock so that date and time values do not change between runs.
    FixedClock clock{MakeDateTime(2024, 3, 15, 10, 30, 0)};
    Workspace ws{catalog.Get(), prompt, clock};
    TdvkOrder order{prompt, clock};
    ScriptedObjects objects;
    TDM_Report provider{
        ws, ReportFirmData{
                .ConfigName = "Демо", .Name = "Фирма", .ZipCode = "123456", .Fax = "555-01"}};
};

}  // namespace dvk::test
