// Opening the run's databases: every catalog table is opened in turn, a table that cannot be
// opened is reported with the file it lives in and the next one is still tried; the workspace
// exists only when the whole catalog is open.
#include "app/data_modules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "catalog/config/key_store.h"
#include "catalog/import/store_builder.h"
#include "support/recording_prompt.h"
#include "support/store_damage.h"
#include "support/table_files.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using Kind = RecordingPrompt::Kind;

// Each test gets catalog, registry and report folders under a fresh temporary root, a context
// pointing at them, and a fixed clock.
class DataModulesTest : public ::testing::Test {
protected:
    DataModulesTest() {
        for (const char* dir : {"catalog", "registry", "reports"})
            fs::create_directories(root.Path() / dir);
        ctx.paths.CatalogDir = (root.Path() / "catalog").string();
        ctx.paths.RegistryDir = (root.Path() / "registry").string();
        ctx.paths.ReportDir = (root.Path() / "reports").string();
    }
    // A catalog store holding every table of the schema but the skipped ones.
    void MakeCatalog(const std::vector<std::string>& skipped) {
        // The store is opened only to create tables. It is closed when db goes out of scope,
        // before OpenDataModules runs.
        auto db = Database::Open(ctx.paths.CatalogDir);
        for (const auto& def : AllTableDefs())
            if (std::find(skipped.begin(), skipped.end(), def.FileName) == skipped.end())
                db->CreateTable(def.FileName);
    }

    test::TempFolder root;
    KeyStore keys{root.Path() / "config"};
    RecordingPrompt prompt;
    FixedClock clock{MakeDate(2026, 12, 9)};
    // ctx is declared after prompt, clock and keys, which it is built from, so they are
    // constructed first.
    AppContext ctx{prompt, clock, keys};
};

TEST_F(DataModulesTest, WholeCatalogGivesTheWorkspace) {
    MakeCatalog({});
    OpenDataModules(ctx, NoProgress());
    EXPECT_TRUE(prompt.Silent());
    // ASSERT stops the test here, so a missing workspace is not dereferenced below.
    ASSERT_TRUE(ctx.data.catalog && ctx.data.report && ctx.workspace);
    EXPECT_EQ(ctx.workspace->paths.CatalogDir, ctx.paths.CatalogDir);
}

TEST_F(DataModulesTest, MissingTablesAreEachReportedAndLeaveNoWorkspace) {
    MakeCatalog({"Currency.DB", "FrnItoI.DB"});
    OpenDataModules(ctx, NoProgress());
    // Both missing tables are reported in schema order, each naming its file. The second is still
    // tried after the first fails.
    EXPECT_THAT(prompt.Texts(Kind::Error),
                ElementsAre(StartsWith("Ошибка открытия файла [Currency.DB]\r\n("),
                            StartsWith("Ошибка открытия файла [FrnItoI.DB]\r\n(")));
    // The report database opens even though the catalog does not.
    EXPECT_TRUE(ctx.data.report);
    EXPECT_FALSE(ctx.data.catalog);
    EXPECT_FALSE(ctx.workspace);
}

TEST_F(DataModulesTest, MissingFolderIsReportedAndTheOthersOpen) {
    MakeCatalog({});
    // Only the report folder is removed, and the catalog stays whole.
    fs::remove_all(ctx.paths.ReportDir);
    OpenDataModules(ctx, NoProgress());
    // The missing folder gives a single error.
    ASSERT_EQ(prompt.Texts(Kind::Error).size(), 1u);
    EXPECT_FALSE(ctx.data.report);
    EXPECT_TRUE(ctx.data.catalog && ctx.workspace);
}

TEST_F(DataModulesTest, ADamagedCatalogStoreIsBuiltAgainWithOneWarning) {
    // Empty files are made for the required tables, and opening the database once builds a store
    // from them.
    test::WriteEmptyTables(ctx.paths.CatalogDir, RequiredCatalogTables());
    Database::Open(ctx.paths.CatalogDir);
    const fs::path store = fs::path(ctx.paths.CatalogDir) / kStoreFileName;
    // The store file is damaged at its first byte. OpenDataModules must rebuild it with one
    // warning naming the store's path, and report no error.
    test::FlipByte(store, 0);
    OpenDataModules(ctx, NoProgress());
    EXPECT_THAT(prompt.Texts(Kind::Warning),
                ElementsAre(::testing::HasSubstr("[" + store.string() + "] было повреждено")));
    EXPECT_TRUE(prompt.Texts(Kind::Error).empty());
    EXPECT_TRUE(ctx.workspace);
}

}  // namespace
}  // namespace dvk
