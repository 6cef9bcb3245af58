// Write transactions of the table store: everything or nothing, tables re-read after a
// rollback; finding a text ignoring case; indexes added to a store made before them.
#include "catalog/store/write_transaction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog/store/database.h"
#include "catalog/store/database_core.h"
#include "catalog/store/text_lookup.h"
#include "common/error.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using ::testing::ElementsAre;

class WriteTransactionTest : public ::testing::Test {
protected:
    WriteTransactionTest() : db(Database::Open(dir.Path())), t(db->CreateTable("OrderLst.DB")) {}

    void Add(const char* no) {
        t.Insert();
        t.SetField("No", no);
        t.Post();
    }
    std::vector<std::string> Numbers() {
        std::vector<std::string> out;
        for (bool ok = t.First(); ok; ok = t.Next()) out.push_back(t.FieldAsString("No"));
        return out;
    }

    test::TempFolder dir;
    std::unique_ptr<Database> db;
    Table& t;
};

TEST_F(WriteTransactionTest, CommittedWritesStayAndAbandonedOnesAreUndone) {
    Add("1");
    {
        WriteTransaction tx(*db);
        Add("2");
        tx.Commit();
    }
    try {
        WriteTransaction tx(*db);
        Add("3");
        ASSERT_TRUE(t.Locate("No", "1"));
        t.Delete();
        EXPECT_THAT(Numbers(), ElementsAre("2", "3"));  // the scope sees its own writes
        throw Error("failed half-way");
    } catch (const Error&) {
    }
    EXPECT_THAT(Numbers(), ElementsAre("1", "2"));
    // A second store connection sees only what was committed.
    auto other = Database::OpenStoreFile(db->StoreFile());
    Table& o = other->OpenTable("OrderLst.DB");
    EXPECT_EQ(o.RecordCount(), 2);
}

TEST_F(WriteTransactionTest, DoesNotNest) {
    WriteTransaction tx(*db);
    EXPECT_THROW(WriteTransaction inner(*db), Error);
    Add("1");
    tx.Commit();
    EXPECT_THAT(Numbers(), ElementsAre("1"));
}

TEST_F(WriteTransactionTest, TextsAreFoundIgnoringCaseCyrillicToo) {
    Add("ёлка-1");
    Add("A-1");
    EXPECT_EQ(FindTextIgnoringCase(*db, "OrderLst.DB", "No", "ЁЛКА-1"), "ёлка-1");
    EXPECT_EQ(FindTextIgnoringCase(*db, "orderlst", "no", "a-1"), "A-1");
    EXPECT_EQ(FindTextIgnoringCase(*db, "OrderLst.DB", "No", "a-2"), std::nullopt);
    EXPECT_THROW(FindTextIgnoringCase(*db, "OrderLst.DB", "Cost", "1"), Error);
}

// A store made before the unique index of order numbers gets it at the next EnsureIndexes,
// unless its rows already break it.
TEST_F(WriteTransactionTest, MissingIndexesAreAddedToAnOlderStore) {
    db->Core().Exec("DROP INDEX \"OrderLst_ByNo\"");
    Add("а-1");
    Add("А-2");
    db->EnsureIndexes("OrderLst.DB");
    t.Insert();
    t.SetField("No", "а-2");
    EXPECT_THROW(t.Post(), Error);
    t.Cancel();

    db->Core().Exec("DROP INDEX \"OrderLst_ByNo\"");
    Add("а-2");
    EXPECT_THROW(db->EnsureIndexes("OrderLst.DB"), Error);
    EXPECT_EQ(t.RecordCount(), 3);
}

}  // namespace
}  // namespace dvk
