// Rows and lookup answers kept by tables inside read transactions: reused while the store is
// unchanged, dropped when this connection writes the table or another connection changes it.
#include "catalog/store/read_transaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "catalog/store/filter_guard.h"
#include "catalog/store/write_transaction.h"
#include "catalog_fixture.h"

namespace dvk::test {
namespace {

// Sets the Name of complect `id` through the given database.
void Rename(Database& db, const char* id, const char* name) {
    Table& t = db.OpenTable("FrnComp.DB");
    ASSERT_TRUE(t.Locate("ID", FieldValue(id)));
    t.Edit();
    t.SetField("Name", FieldValue(name));
    t.Post();
}

std::string NameOf(Database& db, const char* id) {
    Table& t = db.OpenTable("FrnComp.DB");
    return t.Locate("ID", FieldValue(id)) ? t.FieldAsString("Name") : "(none)";
}

TEST(ReadTransactionTest, AnotherConnectionsChangeIsSeenByTheNextTransaction) {
    StoreFixture f;
    auto other = Database::OpenStoreFile(f.Db().StoreFile());
    {
        ReadTransaction reading(f.Db());
        EXPECT_EQ(NameOf(f.Db(), "K1"), "Комплект 1");
        EXPECT_EQ(NameOf(f.Db(), "K1"), "Комплект 1");
    }
    Rename(*other, "K1", "Переименован");
    EXPECT_EQ(NameOf(f.Db(), "K1"), "Переименован");  // outside a transaction: always read
    Rename(*other, "K1", "Еще раз");
    {
        ReadTransaction reading(f.Db());
        EXPECT_EQ(NameOf(f.Db(), "K1"), "Еще раз");
    }
    Table& other3 = other->OpenTable("FrnComp.DB");
    other3.Insert();
    other3.SetField("ID", FieldValue("K3"));
    other3.SetField("Name", FieldValue("Новый"));
    other3.Post();
    {
        ReadTransaction reading(f.Db());
        EXPECT_EQ(NameOf(f.Db(), "K3"), "Новый");
        Table& t = f.T("FrnComp.DB");
        t.SetFilter("ID >= 'K'");
        EXPECT_EQ(t.RecordCount(), 3);
        t.ClearFilter();
    }
}

TEST(ReadTransactionTest, WriteTransactionsReadTheStoreAsItIs) {
    StoreFixture f;
    auto other = Database::OpenStoreFile(f.Db().StoreFile());
    {
        ReadTransaction reading(f.Db());
        EXPECT_EQ(NameOf(f.Db(), "K1"), "Комплект 1");
    }
    {
        WriteTransaction writing(f.Db());
        EXPECT_EQ(NameOf(f.Db(), "K1"), "Комплект 1");
        writing.Commit();
    }
    Rename(*other, "K1", "Чужой");
    WriteTransaction writing(f.Db());
    EXPECT_EQ(NameOf(f.Db(), "K1"), "Чужой");
}

TEST(ReadTransactionTest, OwnWritesAreSeenAtOnceAndTransactionsNest) {
    StoreFixture f;
    ReadTransaction outer(f.Db());
    EXPECT_EQ(NameOf(f.Db(), "K2"), "Комплект 2");
    {
        ReadTransaction inner(f.Db());  // nested: nothing of its own
        EXPECT_EQ(NameOf(f.Db(), "K2"), "Комплект 2");
    }
    Rename(f.Db(), "K2", "Свой");
    EXPECT_EQ(NameOf(f.Db(), "K2"), "Свой");
    Table& t = f.T("FrnComp.DB");
    t.SetFilter("Name = 'Свой'");
    EXPECT_EQ(t.RecordCount(), 1);
    t.ClearFilter();
}

// FrnProp has no key: its rows come in file order, though its index orders them otherwise,
// whether a lookup is answered by the store or by what a transaction kept, and also when a
// filter shows more rows than are asked for at once.
TEST(ReadTransactionTest, RowsWithoutKeyComeInFileOrder) {
    StoreFixture f;
    Table& props = f.T("FrnProp.db");
    for (int id = 200; id > 130; --id) {
        props.Insert();
        props.SetField("ID", FieldValue(id));
        props.SetField("PropKey", FieldValue(8));
        props.Post();
    }
    const auto walk = [&](const char* filter) {
        std::vector<int64_t> ids;
        FilterGuard guard(props, filter);
        for (bool ok = props.First(); ok; ok = props.Next())
            ids.push_back(props.FieldAsInteger("ID"));
        return ids;
    };
    std::vector<int64_t> many;
    for (int id = 200; id > 130; --id) many.push_back(id);
    for (bool inTransaction : {false, true, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside");
        std::unique_ptr<ReadTransaction> reading;
        if (inTransaction) reading = std::make_unique<ReadTransaction>(f.Db());
        ASSERT_TRUE(props.Locate("PropKey", FieldValue(5)));
        EXPECT_EQ(props.FieldAsInteger("ID"), 25);
        EXPECT_FALSE(props.Locate("PropKey", FieldValue(6)));
        EXPECT_EQ(props.FieldAsInteger("ID"), 25);  // not found: the row stays
        EXPECT_EQ(walk("PropKey = 5"), (std::vector<int64_t>{25, 21, 99}));
        EXPECT_EQ(walk("PropKey = 8"), many);
        EXPECT_EQ(walk("PropKey = 6"), std::vector<int64_t>{});
    }
}

// Catalog.DB is wide: inside a transaction its rows are read with the fields read so far, and
// a field left out is read when asked for. Every read gives the stored value; an edit starts
// from the whole row, so a row read in part is never written back without its other fields.
TEST(ReadTransactionTest, WideRowsReadInPartGiveEveryFieldAndEditWhole) {
    StoreFixture f;
    auto other = Database::OpenStoreFile(f.Db().StoreFile());
    Table& articles = f.T("Catalog.DB");
    for (int pass = 0; pass < 2; ++pass) {  // the second with Name and Price learnt
        SCOPED_TRACE(pass);
        ReadTransaction reading(f.Db());
        ASSERT_TRUE(articles.Locate("ID", FieldValue("A3")));
        EXPECT_EQ(articles.FieldAsString("Name"), "яблоко");
        EXPECT_EQ(articles.FieldAsMoney("Price"), Money::FromUnits(105000));
        ASSERT_TRUE(articles.Locate("ID", FieldValue("A1")));
        EXPECT_EQ(articles.FieldAsMoney("Price"), Money::FromUnits(1));
        EXPECT_TRUE(articles.FieldIsNull("Weight"));
        EXPECT_EQ(articles.FieldAsString("Name"), "Банан");
    }
    {
        ReadTransaction reading(f.Db());
        ASSERT_TRUE(articles.Locate("ID", FieldValue("A2")));  // Unit left out
    }
    Table& theirs = other->OpenTable("Catalog.DB");
    ASSERT_TRUE(theirs.Locate("ID", FieldValue("A2")));
    theirs.Edit();
    theirs.SetField("Unit", FieldValue("шт"));
    theirs.Post();
    EXPECT_EQ(articles.FieldAsString("Unit"), "шт");  // the row as the store holds it now
    articles.Edit();
    articles.SetField("Name", FieldValue("Абрикос"));
    articles.Post();
    ASSERT_TRUE(theirs.Locate("ID", FieldValue("A2")));
    EXPECT_EQ(theirs.FieldAsString("Name"), "Абрикос");
    EXPECT_EQ(theirs.FieldAsString("Unit"), "шт");
    ASSERT_TRUE(theirs.Locate("ID", FieldValue("A1")));
    theirs.Edit();
    theirs.SetField("ShortName", FieldValue("Бн"));
    theirs.Post();
    {
        ReadTransaction reading(f.Db());
        ASSERT_TRUE(articles.Locate("ID", FieldValue("A1")));  // ShortName left out
    }
    articles.Edit();
    articles.SetField("Name", FieldValue("Банан спелый"));
    articles.Post();
    ASSERT_TRUE(theirs.Locate("ID", FieldValue("A1")));
    EXPECT_EQ(theirs.FieldAsMoney("Price"), Money::FromUnits(1));
    EXPECT_EQ(theirs.FieldAsString("Name"), "Банан спелый");
    EXPECT_EQ(theirs.FieldAsString("ShortName"), "Бн");
}

}  // namespace
}  // namespace dvk::test
