// Registering a template in the report catalog: a new file gets a row, a file the catalog
// already names (in any of its spellings) has its row updated, and both are seen by the print
// dialog's query and survive the store's rebuild from Report.csv.
#include "reports/report_catalog.h"

#include <gtest/gtest.h>

#include "catalog/store/database.h"
#include "catalog/store/queries.h"
#include "common/error.h"
#include "support/table_files.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

class ReportCatalogTest : public ::testing::Test {
protected:
    ReportCatalogTest() {
        test::WriteCsv(dir.Path() / "Report.csv",
                       {"Name,FileName,Group,SubGroup,Use,Default,Copies",
                        "Счет,%\\SCHET.XML,11,0,1,1,2", "Эскизы,sketch.xml,11,0,0,0,1"});
        db = Database::Open(dir.Path());
    }

    // Name and copies of the rows the print dialog lists for a group, all of them.
    std::vector<std::string> Listed(Database& reports, int group) {
        std::vector<std::string> rows;
        RowSet set = QueryReportCatalog(reports, group, true);
        for (bool ok = set.First(); ok; ok = set.Next())
            rows.push_back(set.FieldAsString("Name") + " " + set.FieldAsString("FileName") + " x" +
                           set.FieldAsString("Copies"));
        return rows;
    }

    test::TempFolder dir;
    std::unique_ptr<Database> db;
};

TEST_F(ReportCatalogTest, StoredFormOnlyInsideTheReportFolder) {
    const std::string d = dir.Str();
    EXPECT_EQ(StoredReportFile(d, d + "/order.xml"), "%ORDER.XML");
    EXPECT_EQ(StoredReportFile(d + "/", d + "/sub/../Sub/a.xml"), "%SUB\\A.XML");
    EXPECT_EQ(StoredReportFile(d, "/elsewhere/order.xml"), std::nullopt);
    EXPECT_EQ(StoredReportFile(d, d + "x/order.xml"), std::nullopt);  // a sibling folder
    test::WriteText(dir.Path() / "sketch.xml", "<report/>");
    EXPECT_EQ(ReportTemplateFile(d, "sketch.xml"), (dir.Path() / "sketch.xml").string());
}

TEST_F(ReportCatalogTest, AKnownFileUpdatesItsRowAndANewOneIsAdded) {
    ASSERT_EQ(FindReportRow(*db, "%\\sketch.XML")->Name, "Эскизы");
    ASSERT_EQ(FindReportRow(*db, "%SCHET.xml")->Name, "Счет");
    EXPECT_FALSE(FindReportRow(*db, "%\\NEW.XML"));

    ReportCatalogRow sketch = *FindReportRow(*db, "%\\SKETCH.XML");
    sketch.Name = "Эскизы изделий";
    sketch.FileName = "%\\SKETCH.XML";
    sketch.Use = true;
    sketch.Copies = 3;
    RegisterReport(*db, sketch);
    RegisterReport(*db, {12, "Материалы выборки", "%MAT.XML", true, true, 1});

    const std::vector<std::string> orders = {"Счет %\\SCHET.XML x2",
                                             "Эскизы изделий sketch.xml x3"};
    EXPECT_EQ(Listed(*db, 11), orders);
    EXPECT_EQ(Listed(*db, 12), std::vector<std::string>({"Материалы выборки %MAT.XML x1"}));
    EXPECT_TRUE(FindReportRow(*db, "%\\SKETCH.XML")->Use);

    // The file holds the rows: a store built afresh from it lists the same.
    const std::filesystem::path store = db->StoreFile();
    db.reset();
    std::filesystem::remove(store);
    db = Database::Open(dir.Path());
    EXPECT_EQ(Listed(*db, 11), orders);
    EXPECT_EQ(Listed(*db, 12).size(), 1u);
}

TEST_F(ReportCatalogTest, AReadOnlyCatalogRefusesAndKeepsItsRows) {
    std::filesystem::permissions(dir.Path() / "Report.csv", std::filesystem::perms::owner_read);
    EXPECT_THROW(RegisterReport(*db, {11, "Новый", "%\\NEW.XML", true, false, 1}), Error);
    EXPECT_EQ(Listed(*db, 11).size(), 2u);
    std::filesystem::permissions(dir.Path() / "Report.csv", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace dvk
