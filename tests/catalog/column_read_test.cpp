// Reads through columns found once, and lookups that a table plans once and answers from what it
// keeps inside a read transaction: they must give what reads by name and fresh lookups give.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "catalog/store/filter_guard.h"
#include "catalog/store/read_transaction.h"
#include "catalog_fixture.h"
#include "common/error.h"

namespace dvk {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

TEST(ColumnRead, ColumnsReadWhatNamesReadAndFailAsNamesFail) {
    test::StoreFixture f;
    Table& cat = f.T("Catalog.DB");
    ASSERT_TRUE(cat.Locate("ID", "A3"));
    for (const char* name : {"ID", "Name", "Price", "Group"}) {
        SCOPED_TRACE(name);
        const Column c = cat.FindColumn(name);
        EXPECT_TRUE(c.Found());
        EXPECT_EQ(cat.Field(c), cat.Field(name));
        EXPECT_EQ(cat.FieldAsString(c), cat.FieldAsString(name));
        EXPECT_EQ(cat.FieldIsNull(c), cat.FieldIsNull(name));
    }
    EXPECT_EQ(cat.FieldText(cat.FindColumn("Name")), "яблоко");
    EXPECT_EQ(cat.FieldAsFloat(cat.FindColumn("Price")), 10.5);

    const Column missing = cat.FindColumn("ProdArticle4");
    EXPECT_FALSE(missing.Found());
    EXPECT_THAT(
        [&] { cat.FieldAsInteger(missing); },
        ThrowsMessage<Error>(HasSubstr("Поле [ProdArticle4] не найдено в таблице [Catalog.DB]")));
    EXPECT_THROW(cat.FieldText(cat.FindColumn("Price")), Error) << "not a text field";
    EXPECT_THROW(f.T("FrnComp.DB").FieldAsString(cat.FindColumn("Name")), Error)
        << "a column of another table";
}

// Inside a read transaction a Locate is planned once per field list, and its query differs
// when the value sought also finds fields without value (0, or no value).
TEST(ColumnRead, PlannedLocatesAnswerEveryValueAsAFreshLookup) {
    struct Case {
        FieldValue falzLuft;
        const char* id;  // the row found, "" for none
    };
    const Case cases[] = {
        {12, "150"}, {0, "100"}, {FieldValue(), "100"}, {7, ""}, {12, "150"}, {0, "100"},
    };
    test::StoreFixture f;
    Table& params = f.T("ParamList.DB");
    for (bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "kept" : "fresh");
        std::optional<ReadTransaction> reading;
        if (inTransaction) reading.emplace(f.Db());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.falzLuft.AsString());
            const bool found = params.Locate("FalzLuft", c.falzLuft);
            EXPECT_EQ(found, *c.id != '\0');
            if (found) {
                EXPECT_EQ(params.FieldAsString("ID"), c.id);
            }
        }
    }
}

// A filter set for one lookup and cleared again leaves the table on its first row, whenever
// that row is read, also after a lookup that found nothing.
TEST(ColumnRead, AClearedFilterLeavesTheFirstRow) {
    test::StoreFixture f;
    Table& side = f.T("FrnSide.DB");
    ReadTransaction reading(f.Db());
    for (int round = 0; round < 2; ++round) {
        {
            FilterGuard g(side, "ID = 'K2'");
            ASSERT_EQ(side.RecordCount(), 1);
        }
        EXPECT_FALSE(side.Locate("ID", "K9"));
        EXPECT_FALSE(side.Eof());
        EXPECT_EQ(side.FieldAsString("ID") + "/" + side.FieldAsString("Side"), "K1/2");
        ASSERT_TRUE(side.Next());
        EXPECT_EQ(side.FieldAsString("ID") + "/" + side.FieldAsString("Side"), "K1/10");
    }
}

}  // namespace
}  // namespace dvk
