// expand: every position's stored choice applied again, main sash first, repriced in the
// order's currency; a failing position is restored and reports its message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "cli_order.h"
#include "run_cli.h"
#include "support/sample_position.h"
#include "support/store_damage.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Fixture for the expand command. Each test gets a fresh temporary folder holding the catalog and
// an order whose position 001 is set up in SetUp. The catalog, the saved order and the prepared
// store all live in that one folder.
class ExpandCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The catalog goes into the folder the tool is later pointed at with --catalog, so the
        // store file dorvani.dvkstore is also created there and the later store tests can find it.
        test::WriteAssignCatalog(folder.Path());
        // 001: a stulp pair, left sash main; stale price and no items yet.
        TdvkConstruction& pair = o.Position(
            "001",
            {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoLeftMain, .HX = 500, .HY = 700});
        // Sash 1 carries the MAIN complect and sash 2 the PASSIVE one. The tests expect sash 1
        // listed first, with slot 1, and with the main complect's items.
        test::CliOrder::Complect(*pair.Flugel1, "MAIN");
        test::CliOrder::Complect(*pair.Flugel2, "PASSIVE");
        // A price of 1 cannot match anything expand computes, so the expected 58.2000 shows the
        // position was repriced rather than left as stored.
        pair.Price = Money::FromInt(1);
    }
    // The order is saved again on every call, so positions added after SetUp are included.
    // json::parse throws unless stdout is JSON, so callers rely on the tool printing JSON even
    // when it exits with 1.
    json Expand(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"expand", "--catalog", folder.Path().string(), "--order",
                                         o.Save(folder.Path() / "in.dfo370")};
        args.insert(args.end(), extra.begin(), extra.end());
        // The raw result is kept in the fixture so a test can check the exit code and stderr after
        // Expand has already returned the parsed stdout.
        result = RunCli(args);
        return json::parse(result.out);
    }
    // A single sash on a rebate the catalog gives no air gap: the engine refuses it.
    void AddFailingPosition() {
        // The stored item OLD, the material row for OLD and the price 28 together form the state
        // that must come back unchanged after the engine refuses this position.
        TdvkConstruction& bad = o.Position("002", {.Width = 700, .Height = 1400}, 102);
        TdvkFurnComp& comp = test::CliOrder::Complect(*bad.Flugel1, "MAIN");
        // The item is created with a pointer back to the complect and is owned by that complect's
        // Items vector.
        comp.Items.push_back(std::make_unique<TdvkFurnItem>(&comp));
        comp.Items[0]->SetItem("OLD", "MAIN", "", 0, "", 4, 1);
        test::CliOrder::AddRow(*bad.Flugel1, "OLD", 4, 7);
        bad.Price = Money::FromInt(28);
    }

    // The folder lives as long as the test, and every path the tests use is built from it.
    test::TempFolder folder;
    test::CliOrder o;
    CliResult result;
};

// The expected price is the sum of both sashes' amounts: 50.0000 + 5.2000 from the main sash plus
// 3.0000 from the passive one gives 58.2000.
TEST_F(ExpandCliTest, StulpPairIsExpandedMainSashFirstAndRepriced) {
    const json out = Expand();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(out["positions"].size(), 1u);
    const json& pos = out["positions"][0];
    EXPECT_EQ(pos["posNo"], "001");
    EXPECT_EQ(pos["error"], nullptr);
    EXPECT_EQ(pos["price"], "58.2000");

    const json& main = pos["sashes"][0];
    EXPECT_EQ(main["slot"], 1);
    EXPECT_EQ(main["hasComplect"], true);
    // The main sash's width 500 equals the HX split set in SetUp, and the passive sash below gets
    // the remaining 1200 - 500 = 700.
    EXPECT_EQ(main["ffb"], 500);
    EXPECT_EQ(main["ffh"], 1400);
    ASSERT_EQ(main["sides"].size(), 4u);
    EXPECT_EQ(main["sides"][0]["banded"], true);
    EXPECT_EQ(main["sides"][2], json::parse(R"({"openMode": true, "rotSide": 0, "handled": true,
        "banded": false, "drived": false, "handlePos": 700, "handleMarkX": 4990,
        "handleMarkY": 7000})"));
    // History stays empty without --debug; DebugModeKeepsTheTrails checks the filled form.
    EXPECT_EQ(main["items"], json::parse(R"([
        {"id": "A-GEAR", "length": 0.0, "count": 2, "history": "", "comment": "", "sideNo": 0,
         "parentComplect": "MAIN"},
        {"id": "A-ROD", "length": 1300.0, "count": 1, "history": "", "comment": "", "sideNo": 0,
         "parentComplect": "MAIN"}])"));
    // A-GEAR: count 2 at 25 gives 50. A-ROD: length 1300.0 becomes quantity 1.3, and 1.3 at 4
    // gives 5.2.
    EXPECT_EQ(main["matList"], json::parse(R"([
        {"id": "A-GEAR", "quantity": 2.0, "price": "25.0000", "amount": "50.0000"},
        {"id": "A-ROD", "quantity": 1.3, "price": "4.0000", "amount": "5.2000"}])"));

    const json& passive = pos["sashes"][1];
    EXPECT_EQ(passive["slot"], 2);
    EXPECT_EQ(passive["ffb"], 700);
    ASSERT_EQ(passive["items"].size(), 1u);
    EXPECT_EQ(passive["items"][0]["id"], "A-KEEP");
    EXPECT_EQ(passive["matList"][0]["amount"], "3.0000");
}

TEST_F(ExpandCliTest, FailedPositionIsRestoredAndReportsTheMessage) {
    AddFailingPosition();
    TdvkConstruction& empty = o.Position("003", {.Width = 700, .Height = 1400});
    empty.Price = Money::FromInt(5);
    // The failing position's bytes are captured before the run so the file written by --out can be
    // compared with them byte for byte.
    const std::string failedBefore = test::BytesOf(o.order.Items(1));

    const json out = Expand({"--out", (folder.Path() / "out.dfo370").string()});
    // Any failed position makes the exit code 1, yet stdout still holds the JSON for all three
    // positions.
    EXPECT_EQ(result.exitCode, 1) << "a position failed";
    // The message's line break is CR LF. The raw string matches it as the JSON escape sequence it
    // becomes in stdout.
    EXPECT_THAT(result.out,
                HasSubstr(R"(В документации не установлены\r\nпараметры фальца 0/20-9!)"));
    ASSERT_EQ(out["positions"].size(), 3u);
    EXPECT_EQ(out["positions"][0]["error"], nullptr);
    const json& bad = out["positions"][1];
    EXPECT_EQ(bad["error"], "В документации не установлены\r\nпараметры фальца 0/20-9!");
    // Both the old price 28 and the old item OLD come back, which shows the position was restored
    // rather than left half expanded.
    EXPECT_EQ(bad["price"], "28.0000");
    EXPECT_EQ(bad["sashes"][0]["items"][0]["id"], "OLD");
    // A sash without a complect is reported with zero sizes and empty arrays, not left out.
    EXPECT_EQ(bad["sashes"][1], json::parse(R"({"slot": 2, "hasComplect": false, "ffb": 0,
        "ffh": 0, "sides": [], "items": [], "matList": []})"));
    // A position without any complect keeps none and costs nothing.
    EXPECT_EQ(out["positions"][2]["error"], nullptr);
    // The stored price of 5 becomes 0.0000, because a position with no complect is priced at
    // nothing.
    EXPECT_EQ(out["positions"][2]["price"], "0.0000");
    EXPECT_EQ(out["positions"][2]["sashes"][0]["hasComplect"], false);

    test::CliOrder saved;
    ASSERT_TRUE(saved.order.LoadFromFile(folder.Path() / "out.dfo370"));
    // Only the position that succeeded carries the new price in the saved order.
    EXPECT_EQ(saved.order.Items(0).Price.ToString(), "58.2000");
    EXPECT_EQ(test::BytesOf(saved.order.Items(1)), failedBefore);
}

// With --debug, each item's history holds the chain from complect through element to article.
TEST_F(ExpandCliTest, DebugModeKeepsTheTrails) {
    const json out = Expand({"--debug"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(out["positions"][0]["sashes"][0]["items"][0]["history"],
              "Комплект:MAIN -> Элемент:GEAR -> Артикул:A-GEAR");
}

// An order that does not load is a data error and exits with 1. Leaving out --order is a usage
// error and exits with 2.
TEST_F(ExpandCliTest, UnreadableInputsExitWithOne) {
    std::ofstream(folder.Path() / "junk.dfo370") << "not an order";
    const CliResult r = RunCli({"expand", "--catalog", folder.Path().string(), "--order",
                                (folder.Path() / "junk.dfo370").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr("Ошибка загрузки заказа!"));
    EXPECT_EQ(RunCli({"expand", "--catalog", folder.Path().string()}).exitCode, 2);
}

// The prepared store is a cache of the catalog's tables: a byte flipped anywhere in it is
// found, the store built again with one notice, and the result is the same.
TEST_F(ExpandCliTest, ADamagedStoreIsBuiltAgainAndTheResultStaysTheSame) {
    // The first run builds the store and gives the reference output that every damaged-store run
    // must equal.
    const json expected = Expand();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::filesystem::path store = folder.Path() / "dorvani.dvkstore";
    // Each iteration flips a byte in the store rebuilt by the previous run, so every spot is
    // damaged on an otherwise intact store.
    for (const test::StoreSpot& spot : test::StoreSpots(store, "FrnSet_PrimaryKey", "FrnSet")) {
        SCOPED_TRACE(spot.part);
        test::FlipByte(store, spot.offset);
        EXPECT_EQ(Expand(), expected);
        EXPECT_EQ(result.exitCode, 0);
        // stderr must be exactly this one notice line, naming both the store and the catalog
        // folder it was rebuilt from.
        EXPECT_EQ(result.err, "Предупреждение: Хранилище таблиц [" + store.string() +
                                  "] было повреждено и построено заново из таблиц папки [" +
                                  folder.Path().string() + "].\n");
    }
}

// Another program holding the store: the command waits, then fails naming the store, and the
// store stays the one the other program writes.
TEST_F(ExpandCliTest, AStoreHeldByAnotherProgramIsNeverReplaced) {
    // This run creates the store and leaves the order file in.dfo370 that the second run reads.
    Expand();
    const std::filesystem::path store = folder.Path() / "dorvani.dvkstore";
    struct stat before {};
    ::stat(store.c_str(), &before);
    sqlite3* other = nullptr;
    sqlite3_open(store.c_str(), &other);
    // BEGIN EXCLUSIVE keeps SQLite's exclusive lock on the store until the COMMIT below, so the
    // tool meets a busy store the whole time it runs.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    result = RunCli({"expand", "--catalog", folder.Path().string(), "--order",
                     (folder.Path() / "in.dfo370").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("Хранилище таблиц [" + store.string() +
                                      "]: хранилище занято другой программой"));
    // A store that cannot be opened stops the command before any position output is printed.
    EXPECT_EQ(result.out, "");
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    struct stat after {};
    ::stat(store.c_str(), &after);
    // An unchanged inode shows the tool neither deleted nor replaced the file the other connection
    // was holding.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

}  // namespace
}  // namespace dvk
