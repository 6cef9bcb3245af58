// Inputs made to break the tool: every one must end with a clear message and exit code 1, never
// with a crash, a wrapped amount or a partial result passed as success.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <limits>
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
using ::testing::Not;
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

// A folder where a file is expected is a message naming it, from every command.
TEST_F(HostileInputTest, AFolderWhereAFileIsExpectedIsAnError) {
    const std::string dir = (folder.Path() / "folder.dfo370").string();
    fs::create_directory(dir);
    const std::string order = OrderFile();
    const std::vector<std::vector<std::string>> commands = {
        {"dump", dir},
        {"convert", dir, (folder.Path() / "out.dfo370").string()},
        {"convert", order, dir},
        {"expand", "--catalog", Catalog(), "--order", dir},
        {"expand", "--catalog", Catalog(), "--order", order, "--out", dir},
        {"materials", "--catalog", Catalog(), "--order", dir},
        {"materials", "--catalog", Catalog(), "--selection", dir},
        {"sketch", "--order", dir, "--position", "1", "--out", (folder.Path() / "s.svg").string()},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_THAT(r.err, HasSubstr("\"" + dir + "\" (это папка)"));
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

// Endless or foreign inputs given as documents.
TEST_F(HostileInputTest, InputsThatAreNoOrderSayWhatTheyAre) {
    RecordingPrompt prompt;
    FixedClock clock{DateTime{45000}};
    TdvkOrderSelection selection(prompt, clock, "");
    const fs::path selectionFile = folder.Path() / "s.dfs370";
    ASSERT_TRUE(selection.SaveToFile(selectionFile));
    const fs::path renamed = folder.Path() / "s.dfo370";
    fs::copy_file(selectionFile, renamed);
    const fs::path fifo = folder.Path() / "fifo.dfo370";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"expand", "--catalog", Catalog(), "--order", selectionFile.string()}, "файл выборки"},
        {{"materials", "--catalog", Catalog(), "--order", renamed.string()}, "файл выборки"},
        {{"dump", "/dev/zero"}, "\"/dev/zero\" больше допустимых 64 МБ"},
        {{"dump", fifo.string()}, "Неожиданный конец потока данных"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_THAT(r.err, HasSubstr(c.message));
        EXPECT_THAT(r.err, Not(HasSubstr("Необходимо конвертировать")));
    }
}

// Paths are bytes: one that is not UTF-8 is printed with the bad bytes replaced, after the
// file was written, and the tool still exits 0.
TEST_F(HostileInputTest, FileNamesThatAreNotUtf8ArePrintedReplaced) {
    const std::string name = "s\xff\xfe.svg";
    const CliResult sketch = RunCli({"sketch", "--order", OrderFile(), "--position", "001", "--out",
                                     (folder.Path() / name).string()});
    EXPECT_EQ(sketch.exitCode, 0) << sketch.err;
    EXPECT_TRUE(fs::exists(folder.Path() / name));
    EXPECT_THAT(json::parse(sketch.out)["out"].get<std::string>(),
                HasSubstr("s\xEF\xBF\xBD\xEF\xBF\xBD.svg"));

    const fs::path store = folder.Path() / "st\xff.dvkstore";
    const CliResult import = RunCli({"catalog", "import", Catalog(), store.string()});
    EXPECT_EQ(import.exitCode, 0) << import.err;
    EXPECT_TRUE(fs::exists(store));
    EXPECT_THAT(json::parse(import.out)["store"].get<std::string>(),
                HasSubstr("st\xEF\xBF\xBD.dvkstore"));
}

// A save replaces a regular file and nothing else; a read-only file only with --force, and it
// stays read-only; a link is followed.
TEST_F(HostileInputTest, SaveTargetsOfTheTool) {
    const std::string order = OrderFile();
    const fs::path fifo = folder.Path() / "fifo.dfo370";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path readOnly = folder.Path() / "ro.dfo370";
    std::ofstream(readOnly) << "old";
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    const struct {
        std::vector<std::string> args;
        const char* message;
    } refused[] = {
        {{"convert", order, fifo.string()}, "это не обычный файл"},
        {{"convert", order, readOnly.string()}, "файл доступен только для чтения"},
        {{"expand", "--catalog", Catalog(), "--order", order, "--out", readOnly.string()},
         "файл доступен только для чтения"},
        {{"catalog", "import", Catalog(), (folder.Path() / "FrnArt.csv").string()},
         "нельзя записать в файл таблицы каталога"},
        {{"catalog", "import", Catalog(), fifo.string()}, "это не обычный файл"},
    };
    const std::string table = ReadWholeFile(folder.Path() / "FrnArt.csv");
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_THAT(r.err, HasSubstr(c.message));
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(ReadWholeFile(readOnly), "old");
    EXPECT_EQ(ReadWholeFile(folder.Path() / "FrnArt.csv"), table);

    const CliResult forced = RunCli({"convert", order, readOnly.string(), "--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(ReadWholeFile(readOnly), ReadWholeFile(order));
    EXPECT_EQ(fs::status(readOnly).permissions(), fs::perms::owner_read | fs::perms::group_read);

    fs::create_symlink("ro.dfo370", folder.Path() / "link.dfo370");
    const CliResult linked =
        RunCli({"convert", order, (folder.Path() / "link.dfo370").string(), "--force"});
    EXPECT_EQ(linked.exitCode, 0) << linked.err;
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.dfo370"));
}

}  // namespace
}  // namespace dvk
