// materials for an order: the active positions' stored rows merged by article (first row's
// price and amount), in order of first appearance or sorted, with catalog names and units.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_order.h"
#include "run_cli.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Fixture for the materials command. Position 001 is a pair with rows on both sashes, 002 is
// inactive and holds an article missing from the catalog, and 003 has one row.
class MaterialsCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteAssignCatalog(folder.Path());
        TdvkConstruction& pair = o.Position(
            "001",
            {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoLeftMain, .HX = 500, .HY = 700});
        // A Number of 2 doubles the pair's quantities. A-ROD becomes (1.5 + 1) × 2 = 5 and A-GEAR
        // becomes 2 × 2 = 4.
        pair.Number = 2;
        test::CliOrder::AddRow(*pair.Flugel1, "A-ROD", 1.5f, 4);
        test::CliOrder::AddRow(*pair.Flugel1, "A-GEAR", 2, 25);
        // This A-ROD row has price 5, but the merged row keeps the first row's price 4, so 5 × 4 =
        // 20.
        test::CliOrder::AddRow(*pair.Flugel2, "A-ROD", 1, 5);
        TdvkConstruction& off = o.Position("002", {.Width = 700, .Height = 1400});
        // An inactive position is skipped entirely, so its GHOST row causes no catalog error until
        // ArticleMissingFromTheCatalogStopsTheList activates it.
        off.Active = false;
        test::CliOrder::AddRow(*off.Flugel1, "GHOST", 1, 1);
        TdvkConstruction& single = o.Position("003", {.Width = 700, .Height = 1400});
        test::CliOrder::AddRow(*single.Flugel1, "A-KEEP", 3, 3);
    }
    CliResult Materials(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"materials", "--catalog", folder.Path().string(),
                                         "--order", o.Save(folder.Path() / "in.dfo370")};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunCli(args);
    }
    // Ids collects the row ids so the sort checks compare order only.
    static std::vector<std::string> Ids(const json& out) {
        std::vector<std::string> ids;
        for (const json& row : out["rows"]) ids.push_back(row["id"]);
        return ids;
    }

    test::TempFolder folder;
    test::CliOrder o;
};

// The total is 20 + 100 + 9 = 129, and the rows keep the order in which articles first appear.
TEST_F(MaterialsCliTest, ActiveRowsMergedInOrderOfFirstAppearance) {
    const CliResult r = Materials();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(json::parse(r.out), json::parse(R"({"rows": [
        {"id": "A-ROD", "name": "Тяга", "unit": "м", "quantity": 5.0, "price": "4.0000",
         "amount": "20.0000"},
        {"id": "A-GEAR", "name": "Привод", "unit": "шт", "quantity": 4.0, "price": "25.0000",
         "amount": "100.0000"},
        {"id": "A-KEEP", "name": "Запор", "unit": "шт", "quantity": 3.0, "price": "3.0000",
         "amount": "9.0000"}], "total": "129.0000"})"));
}

TEST_F(MaterialsCliTest, SortedByCodeOrByName) {
    const struct {
        const char* sort;
        std::vector<std::string> ids;
    } cases[] = {{"id", {"A-GEAR", "A-KEEP", "A-ROD"}},
                 {"name", {"A-KEEP", "A-GEAR", "A-ROD"}}};  // Запор, Привод, Тяга
    for (const auto& c : cases) {
        const CliResult r = Materials({"--sort", c.sort});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Ids(json::parse(r.out)), c.ids) << c.sort;
    }
    // A sort key other than id or name is a usage error.
    EXPECT_EQ(Materials({"--sort", "price"}).exitCode, 2);
}

// The same list for a person at a terminal and for a spreadsheet: Russian headings, a decimal
// comma, Cyrillic columns aligned by characters, the total as the last row.
TEST_F(MaterialsCliTest, TableAndSheetFormats) {
    const struct {
        const char* format;
        std::string expected;
    } cases[] = {
        {"table",
         "Артикул  Наименование  Ед. изм.  Количество   Цена   Сумма\n"
         "----------------------------------------------------------\n"
         "A-ROD    Тяга          м                  5   4,00   20,00\n"
         "A-GEAR   Привод        шт                 4  25,00  100,00\n"
         "A-KEEP   Запор         шт                 3   3,00    9,00\n"
         "         Итого                                      129,00\n"},
        {"csv",
         "Артикул;Наименование;Ед. изм.;Количество;Цена;Сумма\r\n"
         "A-ROD;Тяга;м;5;4,00;20,00\r\n"
         "A-GEAR;Привод;шт;4;25,00;100,00\r\n"
         "A-KEEP;Запор;шт;3;3,00;9,00\r\n"
         ";Итого;;;;129,00\r\n"},
    };
    for (const auto& c : cases) {
        const CliResult r = Materials({"--format", c.format});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The table column widths count Cyrillic letters as single characters, so the expected
        // text lines up as shown.
        EXPECT_EQ(r.out, c.expected) << c.format;
    }
    // A format other than table, csv or the default JSON is a usage error.
    EXPECT_EQ(Materials({"--format", "xml"}).exitCode, 2);
}

TEST_F(MaterialsCliTest, ArticleMissingFromTheCatalogStopsTheList) {
    // Activating the inactive position makes its GHOST row count, and the whole list fails with
    // exit 1.
    o.order.Items(1).Active = true;
    const CliResult r = Materials();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr("В каталоге отсутствуют данные для [GHOST]!"));
}

}  // namespace
}  // namespace dvk
