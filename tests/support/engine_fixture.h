#pragma once
// A small catalog and a position to expand, for the engine's tests: an empty store with every
// table of the schema, the parameter lists a sash needs (rebate 101, backset 201, stulp types
// 301/302, opening types 401 turn, 403 T-shaped, 404 outward), rows added with defaults the
// engine is indifferent to, and a construction whose first sash is expanded with
// ExpandSashFittings under a RecordingPrompt.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/workspace.h"
#include "common/error.h"
#include "common/values.h"
#include "engine/sash_expansion.h"
#include "engine/sash_fittings.h"
#include "engine/side_attributes.h"
#include "model/catalog_lookups.h"
#include "model/construction.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk::test {

using Fields = std::vector<std::pair<std::string, FieldValue>>;

// Appends one row to a table of the catalog (never a view).
inline void AddRow(Catalog& catalog, const std::string& table, const Fields& fields) {
    Table& t = catalog.Db().OpenTable(table);
    t.Insert();
    for (const auto& [name, value] : fields) t.SetField(name, value);
    t.Post();
}

// Copies the demo catalog's CSV tables (data/demo-catalog) into a folder, so that opening it
// imports them there and the shipped folder stays untouched.
inline void CopyDemoCatalog(const std::filesystem::path& to) {
    const std::filesystem::path from =
        std::filesystem::path(DVK_SOURCE_DIR) / "data" / "demo-catalog";
    for (const auto& entry : std::filesystem::directory_iterator(from))
        if (entry.path().extension() == ".csv")
            std::filesystem::copy_file(entry.path(), to / entry.path().filename());
}

// An empty catalog with every schema table, in a scratch folder.
inline std::unique_ptr<Catalog> MakeEmptyCatalog(const TempFolder& folder) {
    auto db = Database::Open(folder.Path());
    for (const auto& def : AllTableDefs()) db->CreateTable(def.FileName);
    return std::make_unique<Catalog>(std::move(db));
}

class EngineFixture {
public:
    EngineFixture() : catalog_(MakeEmptyCatalog(folder_)), ws(*catalog_, prompt, clock_) {
        AddParam(101, {{"FalzLuft", 12}, {"FalzSize", 20}, {"FalzPos", 9}});
        AddParam(201, {{"DornMass", 15.0}});
        AddParam(301, {{"StulpType", 1}});
        AddParam(302, {{"StulpType", 2}});
        AddParam(401, {{"OpenType", 0}});
        AddParam(403, {{"OpenType", 2}});
        AddParam(404, {{"OpenType", 1}});
        Build({.Width = 700, .Height = 1400});
        colors = {"OUT", "INN"};
    }

    Catalog& Cat() { return *catalog_; }
    void Add(const std::string& table, const Fields& fields) { AddRow(*catalog_, table, fields); }

    void AddParam(int32_t id, Fields fields) {
        fields.emplace_back("ID", id);
        fields.emplace_back("Name", "№" + std::to_string(id));
        Add("ParamList.DB", fields);
    }
    void AddComplect(const std::string& code, Fields fields = {}) {
        Fields f = {
            {"ID", code}, {"Name", "Комплект " + code}, {"Direct", 1}, {"TFlugelAvailable", 1}};
        Add("FrnComp.DB", Merge(f, fields));
    }
    void AddElement(const std::string& code, Fields fields = {}) {
        Add("FrnItem.DB", Merge({{"ID", code}, {"Name", "Элемент " + code}}, fields));
    }
    void AddRule(const std::string& complect, const std::string& item, Fields fields = {}) {
        Add("FrnSet.DB", Merge({{"ID", complect}, {"Item", item}, {"Number", 1}}, fields));
    }
    void AddArt(const std::string& element, const std::string& article, Fields fields = {}) {
        Add("FrnArt.DB", Merge({{"ID", element}, {"CatalogID", article}}, fields));
    }
    void AddArticle(const std::string& code, Fields fields = {}) {
        Add("Catalog.DB", Merge({{"ID", code}, {"Name", "Изделие " + code}}, fields));
    }
    // The common case: complect K holds element E (with its flags) whose only article is A.
    void AddSimple(const std::string& complect, const std::string& element,
                   const std::string& article, Fields rule = {}) {
        AddElement(element);
        AddArt(element, article);
        AddRule(complect, element, std::move(rule));
    }

    // Rebuilds the position's contours; rebate 101, stulp 301, turn opening, backset 201.
    void Build(const TdvkShape& shape) {
        pos.BuildContour(shape, 201);
        pos.FalzType = 101;
        pos.StulpType = 301;
        pos.FlugelType = 401;
        pos.ProfWidth = 70;
        pos.ProfThickness = 68;
    }
    TdvkFlugel& Sash1() { return *pos.Flugel1; }
    TdvkFlugel& Sash2() { return *pos.Flugel2; }

    // Gives the sash a fittings choice with main complect `main` (fittings system 1201,
    // strike-plate system SP, colour W); Expand refreshes its sides from the complect first.
    TdvkFurnComp& Choose(TdvkFlugel& sash, const std::string& main) {
        sash.FurnComp = std::make_unique<TdvkFurnComp>(&sash);
        TdvkFurnComp& comp = *sash.FurnComp;
        comp.FurnSys = "1201";
        comp.ProfSys = "SP";
        comp.Color = "W";
        comp.MainComplect = main;
        return comp;
    }
    TdvkFurnComp& Choose(const std::string& main) { return Choose(Sash1(), main); }

    void Expand(TdvkFlugel& sash) {
        CatalogLookups lookups(*catalog_);
        ApplySideAttributes(sash, lookups);
        ExpandSashFittings(ws, *sash.FurnComp, colors);
    }
    void Expand() { Expand(Sash1()); }
    // The message of a failed expansion; "" when it succeeded.
    std::string ExpandError(TdvkFlugel& sash) {
        try {
            Expand(sash);
        } catch (const Error& e) {
            return e.what();
        }
        return {};
    }
    std::string ExpandError() { return ExpandError(Sash1()); }

    // The sash's items as "A x2 s3 [K]" with " 'comment'", " L350" and " {trail}" when set.
    static std::vector<std::string> Items(const TdvkFlugel& sash) {
        std::vector<std::string> out;
        for (const auto& it : sash.FurnComp->Items) {
            std::string s = it->ID + " x" + std::to_string(it->Count) + " s" +
                            std::to_string(it->SideNo) + " [" + it->ParentComplect + "]";
            if (!it->Comment.empty()) s += " '" + it->Comment + "'";
            if (it->Length != 0) s += " L" + FormatLength(it->Length);
            if (!it->History.empty()) s += " {" + it->History + "}";
            out.push_back(s);
        }
        return out;
    }
    std::vector<std::string> Items() { return Items(Sash1()); }

    RecordingPrompt prompt;
    ProfileColors colors;
    TdvkConstruction pos;

private:
    static Fields Merge(Fields base, const Fields& extra) {
        for (const auto& [name, value] : extra) {
            bool replaced = false;
            for (auto& [n, v] : base)
                if (n == name) v = value, replaced = true;
            if (!replaced) base.emplace_back(name, value);
        }
        return base;
    }
    static std::string FormatLength(float length) {
        std::string s = std::to_string(length);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    TempFolder folder_{TempFolder::Medium::Ram};
    std::unique_ptr<Catalog> catalog_;
    FixedClock clock_{DateTime{45000}};

public:
    Workspace ws;
};

}  // namespace dvk::test
