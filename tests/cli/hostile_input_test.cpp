// Inputs made to break the tool: every one must end with a clear message and exit code 1, never
// with a crash, a wrapped amount or a partial result passed as success.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "cli_order.h"
#include "common/file_io.h"
#include "run_cli.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

class HostileInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteAssignCatalog(folder.Path());
        TdvkConstruction& pos = o.Position("001", {.Width = 700, .Height = 1400});
        test::CliOrder::Complect(*pos.Flugel1, "MAIN");
        test::CliOrder::AddRow(*pos.Flugel1, "A-ROD", kMarkerQuantity, 4);
    }
    std::string Catalog() const { return folder.Path().string(); }
    std::string OrderFile() { return o.Save(folder.Path() / "in.dfo370"); }
    // The saved order with the stored row quantity replaced by a double no float holds.
    std::string OrderWithQuantity(double quantity) {
        std::string bytes = ReadWholeFile(OrderFile());
        const double marker = kMarkerQuantity;
        const std::string pattern(reinterpret_cast<const char*>(&marker), sizeof marker);
        const size_t at = bytes.find(pattern);
        if (at == std::string::npos) throw std::runtime_error("marker not found");
        bytes.replace(at, sizeof quantity,
                      std::string(reinterpret_cast<const char*>(&quantity), sizeof quantity));
        const fs::path file = folder.Path() / "quantity.dfo370";
        WriteFileAtomically(file, bytes);
        return file.string();
    }

    static constexpr float kMarkerQuantity = 12345.5f;
    test::TempFolder folder;
    test::CliOrder o;
};

// A price no amount can hold stops the catalog import naming the table, line and field; before,
// it was stored as the most negative amount and priced positions at nonsense with exit 0.
TEST_F(HostileInputTest, CatalogPricesBeyondMoneyAreRefusedAtImport) {
    for (const char* price : {"1e300", "nan", "1e15", "-inf"}) {
        SCOPED_TRACE(price);
        test::TempFolder catalog;
        test::WriteAssignCatalog(catalog.Path());
        std::ofstream(catalog.Path() / "Catalog.csv")
            << "ID,Name,Unit,Price,Currency,PriceGrp\nA-GEAR,Привод,шт," << price << ",2,0\n";
        const CliResult r =
            RunCli({"expand", "--catalog", catalog.Path().string(), "--order", OrderFile()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_THAT(r.err, HasSubstr("Catalog.csv"));
        EXPECT_THAT(r.err, HasSubstr("строка 2, поле [Price]"));
        EXPECT_EQ(r.out, "");
    }
}

// Numbers in an order file that no value of their kind holds are a load error of the file.
TEST_F(HostileInputTest, OrdersWithNumbersBeyondTheirKindDoNotLoad) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    o.order.Currencies = {{1, 1.0f}, {2, nan}};
    const std::string nanRate = o.Save(folder.Path() / "nan.dfo370");
    o.order.Currencies = {{1, 1.0f}, {2, 2.5f}};
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"NaN rate, dump", {"dump", nanRate}},
        {"NaN rate, expand", {"expand", "--catalog", Catalog(), "--order", nanRate}},
        {"NaN rate, materials", {"materials", "--catalog", Catalog(), "--order", nanRate}},
        {"quantity 1e308",
         {"materials", "--catalog", Catalog(), "--order", OrderWithQuantity(1e308)}},
        {"infinite quantity", {"dump", OrderWithQuantity(std::numeric_limits<double>::infinity())}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_THAT(r.err, HasSubstr("Ошибка загрузки заказа!"));
        EXPECT_THAT(r.err, HasSubstr("вне допустимого диапазона"));
        EXPECT_EQ(r.out, "");
    }
}

// A rate that makes a price overflow fails the position with a message instead of wrapping.
TEST_F(HostileInputTest, PriceOverflowFailsThePosition) {
    o.order.Currencies = {{1, 1.0f}, {2, 1e30f}};
    const CliResult r = RunCli({"expand", "--catalog", Catalog(), "--order", OrderFile()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const json out = json::parse(r.out);
    EXPECT_THAT(out["positions"][0]["error"].get<std::string>(),
                HasSubstr("Денежная сумма вне допустимого диапазона"));
}

}  // namespace
}  // namespace dvk
