// A whole vendor catalog delivered as Paradox tables must read exactly like the same catalog
// delivered as CSV: every row, the lookups the engine and the reports run, and the engine's
// range filters. The demo catalog is turned into Paradox files with pxlib's writer, decimals
// as Paradox numbers (the BCD form is covered by import_test.cpp) and one logical field the
// vendor adds beyond the schema.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "catalog/catalog.h"
#include "catalog/lookup/articles.h"
#include "catalog/lookup/complects.h"
#include "catalog/lookup/currency.h"
#include "catalog/lookup/params.h"
#include "catalog/lookup/systems.h"
#include "catalog/store/filter_guard.h"
#include "common/money_words.h"
#include "support/table_files.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

fs::path DemoCatalog() { return fs::path(DVK_SOURCE_DIR) / "data" / "demo-catalog"; }

// Every table of the CSV folder written again as a Paradox table of the same name.
void WriteAsParadox(const fs::path& csvFolder, const fs::path& pxFolder) {
    auto db = Database::Open(csvFolder);
    for (const auto& entry : fs::directory_iterator(csvFolder)) {
        if (entry.path().extension() != ".csv") continue;
        const TableDef* def = FindTableDef(entry.path().stem().string() + ".DB");
        ASSERT_NE(def, nullptr) << entry.path();
        Table& t = db->OpenTable(def->FileName);
        std::vector<FieldDef> fields = def->Fields;
        for (FieldDef& f : fields)
            if (f.Type == FieldType::Decimal) f.Size = 0;
        const bool flagged = def->FileName == "FrnComp.DB";
        if (flagged) fields.push_back({"Checked", FieldType::Logical, 0});
        std::vector<std::vector<FieldValue>> rows;
        for (bool ok = t.First(); ok; ok = t.Next()) {
            std::vector<FieldValue>& row = rows.emplace_back();
            for (const FieldDef& f : def->Fields) row.push_back(t.Field(f.Name));
            if (flagged) row.push_back(FieldValue(rows.size() % 2 == 1));
        }
        test::WriteParadox(pxFolder / def->FileName, fields, rows);
    }
}

// Every visible row of every table of the catalog, each field as text.
std::string AllRows(Catalog& cat) {
    std::ostringstream out;
    for (const TableDef& def : AllTableDefs()) {
        if (!cat.Db().HasTable(def.FileName)) continue;
        Table& t = cat.Db().OpenTable(def.FileName);
        out << def.FileName << '\n';
        for (bool ok = t.First(); ok; ok = t.Next()) {
            for (const FieldDef& f : def.Fields)
                out << (t.FieldIsNull(f.Name) ? "<null>" : t.FieldAsString(f.Name)) << ';';
            out << '\n';
        }
    }
    return out.str();
}

// The answers of the lookup service for every code the catalog holds.
std::string Lookups(Catalog& cat) {
    std::ostringstream out;
    std::vector<std::string> codes;
    for (bool ok = cat.Articles.First(); ok; ok = cat.Articles.Next())
        codes.push_back(cat.Articles.FieldAsString("ID"));
    for (const std::string& code : codes) {
        const ArticleInfo info = GetArticleInfo(cat, code, false);
        out << code << ':' << GetProdArticle(cat, code, 0, false) << '|' << info.Name << '|'
            << info.Unit << '|' << GetArticleField(cat, code, "Price", false).AsString() << '|'
            << GetArticleField(cat, code, "Weight", false).AsString() << '|'
            << IsVirtualArticle(cat, code) << '\n';
    }
    codes.clear();
    for (bool ok = cat.FrnComp.First(); ok; ok = cat.FrnComp.Next())
        codes.push_back(cat.FrnComp.FieldAsString("ID"));
    for (const std::string& code : codes) {
        const ComplectPrintName print = GetComplectPrintName(cat, code);
        out << code << ':' << GetComplectName(cat, code) << '|' << GetComplectGroup(cat, code)
            << '|' << GetComplectScrColor(cat, code) << '|' << GetComplectImage(cat, code) << '|'
            << print.PrintName << print.Printable << '|' << GetSideHandleDirect(cat, code, 1)
            << '\n';
    }
    TdvkCurrencyList rates;
    LoadRates(cat, rates);
    for (const TdvkCurrencyItem& rate : rates) {
        TMoneyWordForms forms;
        const bool found = GetCurrencyWords(cat, rate.ID, forms);
        out << rate.ID << ':' << rate.Rate << '|' << GetCurrencyName(cat, rate.ID) << '|' << found
            << forms.GenitivePlural << forms.Gender << forms.Dec << '\n';
    }
    for (int code = 100; code < 500; ++code) {
        const FalzParams falz = GetFalzParams(cat, code, true);
        out << falz.FalzLuft << falz.FalzSize << falz.FalzPos << GetDornMass(cat, code, true)
            << int(GetStulpType(cat, code, true)) << int(GetOpenType(cat, code, true))
            << GetFalzName(cat, code) << GetDornName(cat, code) << GetOpenName(cat, code);
    }
    for (int group = 0; group < 5; ++group)
        if (cat.PriceGrp.Locate("GroupID", FieldValue(group)))
            for (int column = 0; column < 10; ++column)
                out << GetPriceGroupReduce(cat, group, column) << ' ';
    for (bool ok = cat.SysList.First(); ok; ok = cat.SysList.Next()) {
        const std::string code = cat.SysList.FieldAsString("ID");
        out << GetSystemName(cat, code) << GetSystemCommonGrp(cat, code, false)
            << GetColorName(cat, GetSystemBaseColor(cat, code));
        EXPECT_TRUE(cat.SysList.Locate("ID", FieldValue(code)));
    }
    return out.str();
}

// The keys of the element articles that the engine's range filters leave visible.
std::string Filtered(Catalog& cat, const std::string& filter) {
    FilterGuard guard(cat.FrnArt, filter);
    std::string keys;
    for (bool ok = cat.FrnArt.First(); ok; ok = cat.FrnArt.Next())
        keys += cat.FrnArt.FieldAsString("Key") + ' ';
    return keys;
}

TEST(ParadoxCatalog, TheDemoCatalogAsParadoxReadsAsItsCsvForm) {
    TempFolder csvFolder, pxFolder;
    for (const auto& entry : fs::directory_iterator(DemoCatalog()))
        if (entry.path().extension() == ".csv")
            fs::copy_file(entry.path(), csvFolder.Path() / entry.path().filename());
    WriteAsParadox(csvFolder.Path(), pxFolder.Path());
    ASSERT_FALSE(HasFailure());

    const auto csv = Catalog::Open(csvFolder.Path());
    const auto px = Catalog::Open(pxFolder.Path());
    EXPECT_EQ(AllRows(*px), AllRows(*csv));
    const std::string lookups = Lookups(*csv);
    EXPECT_GT(lookups.size(), 1000u);
    EXPECT_EQ(Lookups(*px), lookups);

    const char* filters[] = {
        "DornMassMin <= 15.00 and DornMassMax >= 15.00 and FFHMin <= 700 and FFHMax >= 700",
        "DornMassMin <= 7.50 and DornMassMax >= 7.50",
        "Color = '' and FalzLuft = 12",
        "FFBMin > 300 or FFHMax < 1000",
    };
    for (const char* filter : filters) {
        SCOPED_TRACE(filter);
        EXPECT_EQ(Filtered(*px, filter), Filtered(*csv, filter));
    }
    EXPECT_NE(Filtered(*csv, filters[0]), "");

    // The vendor's own logical field stays readable in the Paradox form.
    ASSERT_TRUE(px->FrnComp.First());
    EXPECT_TRUE(px->FrnComp.FieldAsBool("Checked"));
    ASSERT_TRUE(px->FrnComp.Next());
    EXPECT_FALSE(px->FrnComp.FieldAsBool("Checked"));
}

}  // namespace
}  // namespace dvk
