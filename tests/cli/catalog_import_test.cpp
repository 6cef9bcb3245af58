// `dorvani-cli catalog import SRC_DIR OUT`: builds the prepared store, lists what it imported,
// and on a fault says why and leaves no store behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli/catalog_fixture.h"
#include "cli/run_cli.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A temporary folder that tables are written into.
struct Folder : test::TempFolder {
    // Writes text verbatim into a file named `name` inside the folder.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path() / name) << text;
    }
};

TEST(CliCatalogImport, BuildsTheStoreAndListsTheTables) {
    Folder src, out;
    test::WriteCsvCatalog(src.Path(), {{"COLORSET", "Color,Name\nW,Белый\nB,Черный\n"}});
    // FrnSet is supplied as lower-case frnset.csv, and the listing must report the file actually
    // used. notes.txt is not a table and must not add an entry: the count stays at 20, one per
    // table that WriteCsvCatalog writes.
    fs::remove(src.Path() / "FrnSet.csv");
    src.Write("frnset.csv", "ID,Item,Key\nK1,E1,1\n");
    src.Write("notes.txt", "not a table");
    const CliResult r = RunCli({"catalog", "import", src.Path().string(), out.Path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The progress line is printed only when stderr is a terminal, and under the test runner it is
    // not.
    EXPECT_EQ(r.err, "") << "no progress line when stderr is not a terminal";
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["store"], (out.Path() / "dorvani.dvkstore").string());
    ASSERT_EQ(json["tables"].size(), 20u);
    EXPECT_EQ(
        json["tables"][0],
        nlohmann::json::parse(R"({"table": "COLORSET.DB", "file": "COLORSET.csv", "rows": 2})"));
    EXPECT_THAT(json["tables"], ::testing::Contains(nlohmann::json::parse(
                                    R"({"table": "FrnSet.DB", "file": "frnset.csv", "rows": 1})")));
    EXPECT_TRUE(fs::is_regular_file(out.Path() / "dorvani.dvkstore"));
}

TEST(CliCatalogImport, ABadTableExitsOneWithTheReasonAndWritesNothing) {
    Folder src, out;
    // The header names a column, Shade, that the COLORSET table does not have. The whole import
    // fails, and the output folder stays empty, so no partial store remains.
    test::WriteCsvCatalog(src.Path(), {{"COLORSET", "Color,Shade\nW,1\n"}});
    const fs::path store = out.Path() / "catalog.dvkstore";
    const CliResult r = RunCli({"catalog", "import", src.Path().string(), store.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(
        r.err,
        HasSubstr("таблицы [COLORSET.DB]: поле [Shade] отсутствует в таблице [COLORSET.DB]"));
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(fs::is_empty(out.Path()));

    // The still-empty output folder is used as the source. With no CSV files in it, the import
    // refuses with its no-catalog-tables message. Omitting OUT is a usage error with exit code 2.
    const CliResult empty = RunCli({"catalog", "import", out.Path().string(), store.string()});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_THAT(empty.err, HasSubstr("нет таблиц каталога"));
    EXPECT_EQ(RunCli({"catalog", "import", src.Path().string()}).exitCode, 2);
}

TEST(CliCatalogImport, AFolderWithoutTheCatalogsTablesIsRefusedNamingThem) {
    Folder src, out;
    test::WriteCsvCatalog(src.Path(), {});
    for (const char* name : {"Currency.csv", "FrnItoI.csv", "ParamList.csv"})
        fs::remove(src.Path() / name);
    const CliResult r = RunCli({"catalog", "import", src.Path().string(), out.Path().string()});
    EXPECT_EQ(r.exitCode, 1);
    // The missing tables are listed in catalog order (Currency, ParamList, FrnItoI), not in the
    // order they were removed.
    EXPECT_THAT(r.err, HasSubstr("В папке [" + src.Path().string() +
                                 "] нет таблиц каталога: Currency.DB, ParamList.DB, FrnItoI.DB"));
    EXPECT_TRUE(fs::is_empty(out.Path()));
}

}  // namespace
}  // namespace dvk
