// Selection files through the tool: the combined material list of the included positions,
// repriced under the selection's currency and rates; dump and convert of selection files; an
// order file or a newer selection refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_order.h"
#include "common/file_io.h"
#include "documents/selection.h"
#include "run_cli.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A data folder as the program lays it out: Orders/ with two order files and Selection/
// with a selection naming four positions of them.
class SelectionCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder.Path() / "Catalog");
        test::WriteAssignCatalog(folder.Path() / "Catalog");
        fs::create_directories(folder.Path() / "Orders");
        fs::create_directories(folder.Path() / "Selection");
        TdvkConstruction& a1 = a.Position("001", {.Width = 700, .Height = 1400});
        a1.Number = 2;
        test::CliOrder::AddRow(*a1.Flugel1, "A-ROD", 1.5f, 99);  // stored prices are not used
        test::CliOrder::AddRow(*a1.Flugel1, "A-GEAR", 2, 99);
        TdvkConstruction& a2 = a.Position("002", {.Width = 700, .Height = 1400});
        test::CliOrder::AddRow(*a2.Flugel1, "GHOST", 1, 1);
        a.order.OrderNo = "A-1";
        a.Save(folder.Path() / "Orders" / "a.dfo370");
        TdvkConstruction& b1 = b.Position("001", {.Width = 700, .Height = 1400});
        test::CliOrder::AddRow(*b1.Flugel1, "A-KEEP", 3, 99);
        test::CliOrder::AddRow(*b1.Flugel1, "A-ROD", 1, 99);
        b.order.OrderNo = "B-1";
        b.Save(folder.Path() / "Orders" / "b.dfo370");

        selection.SelNo = "В-1";
        selection.Currencies = {{1, 1.0f}, {2, 2.5f}};
        selection.CurCurrency = 1;
        AddItem("A-1", "001", "%A.DFO370", true);
        AddItem("A-1", "002", "%A.DFO370", false);  // GHOST is not in the catalog: left out
        AddItem("B-1", "001", "%B.DFO370", true);
        AddItem("B-1", "404", "%B.DFO370", true);  // no such position any more
    }
    void AddItem(const char* orderNo, const char* posNo, const char* file, bool selected) {
        TdvkOrderSelectionItem& item = selection.Add();
        item.OrderNo = orderNo;
        item.PosNo = posNo;
        item.OrderFile = file;
        item.Selected = selected;
        item.Number = 1;
        item.Name = "Окно";
    }
    std::string Save(const char* name = "s.dfs370") {
        const fs::path file = folder.Path() / "Selection" / name;
        EXPECT_TRUE(selection.SaveToFile(file));
        return file.string();
    }
    CliResult Materials(const std::string& file, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"materials", "--catalog",
                                         (folder.Path() / "Catalog").string(), "--selection", file};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunCli(args);
    }

    test::TempFolder folder;
    test::CliOrder a, b;
    RecordingPrompt prompt;
    FixedClock clock{DateTime{45000}};
    TdvkOrderSelection selection{prompt, clock, ""};
};

TEST_F(SelectionCliTest, MaterialsOfIncludedPositionsSortedByCodeAndRepriced) {
    const CliResult r = Materials(Save());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(json::parse(r.out), json::parse(R"({"rows": [
        {"id": "A-GEAR", "name": "Привод", "unit": "шт", "quantity": 4.0, "price": "25.0000",
         "amount": "100.0000"},
        {"id": "A-KEEP", "name": "Запор", "unit": "шт", "quantity": 3.0, "price": "3.0000",
         "amount": "9.0000"},
        {"id": "A-ROD", "name": "Тяга", "unit": "м", "quantity": 4.0, "price": "4.0000",
         "amount": "16.0000"}], "total": "125.0000"})"));

    // Priced in euros at the selection's own rate, with the orders folder named.
    selection.CurCurrency = 2;
    const fs::path elsewhere = folder.Path() / "elsewhere.dfs370";
    ASSERT_TRUE(selection.SaveToFile(elsewhere));
    const CliResult eur =
        Materials(elsewhere.string(),
                  {"--orders-dir", (folder.Path() / "Orders").string(), "--sort", "name"});
    ASSERT_EQ(eur.exitCode, 0) << eur.err;
    const json out = json::parse(eur.out);
    EXPECT_EQ(out["rows"][0]["id"], "A-KEEP");  // Запор, Привод, Тяга
    EXPECT_EQ(out["rows"][1]["price"], "10.0000");
    EXPECT_EQ(out["rows"][2]["price"], "1.6000");
    EXPECT_EQ(out["total"], "50.0000");  // 3 x 1.2 + 4 x 10 + 4 x 1.6
}

TEST_F(SelectionCliTest, MaterialsRefuseWhatIsNotASelectionOrLacksItsOrders) {
    const CliResult order = Materials((folder.Path() / "Orders" / "a.dfo370").string());
    EXPECT_EQ(order.exitCode, 1);
    EXPECT_THAT(order.err, HasSubstr("Данный файл не является файлом Kelmor Brennika!"));
    EXPECT_THAT(order.err, HasSubstr("Ошибка загрузки выборки!"));

    const CliResult noOrders =
        Materials(Save(), {"--orders-dir", (folder.Path() / "none").string()});
    EXPECT_EQ(noOrders.exitCode, 1);
    EXPECT_THAT(noOrders.err, HasSubstr("A.DFO370"));

    EXPECT_EQ(RunCli({"materials", "--catalog", folder.Path().string()}).exitCode, 2);
    EXPECT_EQ(RunCli({"materials", "--catalog", folder.Path().string(), "--order", "a",
                      "--selection", "b"})
                  .exitCode,
              2);
}

// An order that does not load fails the list like a missing one, and the message names it: a
// total without its positions is no answer.
TEST_F(SelectionCliTest, AnOrderThatDoesNotLoadFailsTheList) {
    const std::string file = Save();
    const fs::path damaged = folder.Path() / "Orders" / "b.dfo370";
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << "hello";
    const CliResult r = Materials(file);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr("Ошибка загрузки заказа!\n(Файл \"" + damaged.string()));
    EXPECT_EQ(r.out, "");
}

TEST_F(SelectionCliTest, DumpPrintsEveryStoredValue) {
    selection.Notes = {"первая", "вторая"};
    selection.NDSTax = 20;
    selection.RoundMode = QuantityRounding::ToMinimalTradeQuantity;
    selection.Items(0).Width = 700.5f;
    const CliResult r = RunCli({"dump", Save()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json out = json::parse(r.out);
    EXPECT_EQ(out["Signature"], "Dorvani Furniture Selection File");
    EXPECT_EQ(out["Version"], "06.10.2015");
    EXPECT_EQ(out["SelNo"], "В-1");
    EXPECT_EQ(out["SelDate"], 45000);
    EXPECT_EQ(out["CurCurrency"], 1);
    EXPECT_EQ(out["NDSTax"], 20.0);
    EXPECT_EQ(out["RoundMode"], 1);
    EXPECT_EQ(out["Currencies"],
              json::parse(R"([{"ID": 1, "Rate": 1.0}, {"ID": 2, "Rate": 2.5}])"));
    EXPECT_EQ(out["Notes"], json::parse(R"(["первая", "вторая"])"));
    ASSERT_EQ(out["Items"].size(), 4u);
    EXPECT_EQ(out["Items"][0], json::parse(R"({"Selected": true, "OrderNo": "A-1", "PosNo": "001",
        "Width": 700.5, "Height": 0.0, "Number": 1, "Name": "Окно", "OrderFile": "%A.DFO370"})"));
    EXPECT_EQ(out["Items"][1]["Selected"], false);

    // Known by its signature under any name.
    fs::copy_file(Save(), folder.Path() / "copy.bin");
    EXPECT_EQ(RunCli({"dump", (folder.Path() / "copy.bin").string()}).out, r.out);
}

TEST_F(SelectionCliTest, ConvertWritesTheCurrentVersionAndNewerFilesAreRefused) {
    const std::string file = Save();
    std::string bytes = ReadWholeFile(file);
    // The version is the second value: the signature's 4 + 32 bytes, then 4 bytes of length.
    const size_t version = 4 + 32 + 4;
    bytes.replace(version, 10, "01.02.2010");
    WriteFileAtomically(file, bytes);
    const std::string out = (folder.Path() / "out.dfs370").string();
    const CliResult converted = RunCli({"convert", file, out});
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    EXPECT_EQ(json::parse(RunCli({"dump", out}).out)["Version"], "06.10.2015");

    // 01.01.2016 is newer in calendar order, though a day-weighted sum would call it older.
    for (const char* newerVersion : {"07.10.2015", "01.01.2016"}) {
        SCOPED_TRACE(newerVersion);
        bytes.replace(version, 10, newerVersion);
        WriteFileAtomically(file, bytes);
        const CliResult newer = RunCli({"dump", file});
        EXPECT_EQ(newer.exitCode, 1);
        EXPECT_THAT(newer.err,
                    HasSubstr("Вы пытаетесь открыть выборку, созданную более новой версией"));
        EXPECT_EQ(RunCli({"convert", file, out}).exitCode, 1);
        EXPECT_EQ(ReadWholeFile(file), bytes);
    }
}

}  // namespace
}  // namespace dvk
