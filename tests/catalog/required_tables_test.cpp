// The tables a catalog folder must hold are exactly those Catalog opens: `catalog import`
// refuses a folder without one of them by this list, so it must not drift from the opening.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "support/error_text.h"
#include "support/table_files.h"

namespace dvk {
namespace {

// A folder with the required tables (header only) but the one left out.
void WriteCatalogWithout(const std::filesystem::path& folder, const std::string& leftOut) {
    std::vector<std::string> tables = RequiredCatalogTables();
    std::erase(tables, leftOut);
    test::WriteEmptyTables(folder, tables);
}

TEST(RequiredCatalogTables, AreExactlyTheTablesTheCatalogOpens) {
    {
        test::TempFolder all;
        WriteCatalogWithout(all.Path(), "");
        EXPECT_NO_THROW(Catalog::Open(all.Path()));
        EXPECT_THAT(MissingCatalogTables(FindSourceTables(all.Path())), ::testing::IsEmpty());
    }
    for (const std::string& table : RequiredCatalogTables()) {
        SCOPED_TRACE(table);
        test::TempFolder dir;
        WriteCatalogWithout(dir.Path(), table);
        EXPECT_THAT(test::ErrorText([&] { Catalog::Open(dir.Path()); }),
                    ::testing::HasSubstr("[" + table + "]"));
        EXPECT_THAT(MissingCatalogTables(FindSourceTables(dir.Path())),
                    ::testing::ElementsAre(table));
    }
}

}  // namespace
}  // namespace dvk
