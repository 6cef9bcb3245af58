// Tables as the program uses them: opened by name in any case, iterated in key order,
// located, filtered through views and guards, edited, and queried by the two joins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog/store/filter_guard.h"
#include "catalog/store/queries.h"
#include "catalog_fixture.h"
#include "common/error.h"

namespace dvk {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Joins gtest's fixture with StoreFixture, which supplies T, Db and Column over a prepared store.
class TableStore : public ::testing::Test, public test::StoreFixture {};

// Walks the row set from First until Next returns false, collecting the Name field.
std::vector<std::string> Names(RowSet& rows) {
    std::vector<std::string> out;
    for (bool ok = rows.First(); ok; ok = rows.Next()) out.push_back(rows.FieldAsString("Name"));
    return out;
}

TEST_F(TableStore, TablesOpenByNameInAnyCaseAsOneSharedObject) {
    Table& t = T("ParamList.DB");
    // Lower case, upper case, no extension and a .csv extension all give the very same Table
    // object, compared by address.
    for (const char* name : {"paramlist.db", "PARAMLIST.DB", "ParamList", "paramlist.csv"})
        EXPECT_EQ(&T(name), &t) << name;
    // Name keeps its own spelling, not the one it was asked by.
    EXPECT_EQ(t.Name(), "ParamList.DB");
    // An unknown name and a known table missing from the folder fail with different messages.
    EXPECT_THAT([&] { T("Nope.DB"); },
                ::testing::ThrowsMessage<Error>(HasSubstr("Неизвестная таблица [Nope.DB]")));
    EXPECT_THAT(
        [&] { T("FrnArt.DB"); },
        ::testing::ThrowsMessage<Error>(HasSubstr("Таблица [FrnArt.DB] отсутствует в папке [")));
    EXPECT_FALSE(Db().HasTable("FrnArt.DB"));
    // Views count as tables for HasTable, and their names match in any case too.
    EXPECT_TRUE(Db().HasTable("t_falzlist"));
}

TEST_F(TableStore, RowsComeInKeyOrderOrFileOrder) {
    EXPECT_THAT(Column(T("ParamList.DB"), "ID"),
                ElementsAre("100", "150", "200", "210", "399", "500"));
    // (ID, Side): texts by their bytes ("K1" < "K2" < "k1"), numbers as numbers (2 < 10).
    Table& side = T("FrnSide.DB");
    std::vector<std::string> keys;
    for (bool ok = side.First(); ok; ok = side.Next())
        keys.push_back(side.FieldAsString("ID") + "/" + side.FieldAsString("Side"));
    EXPECT_THAT(keys, ElementsAre("K1/2", "K1/10", "K2/1", "k1/1"));
    EXPECT_THAT(Column(T("SysProp.DB"), "ID"), ElementsAre("25", "21", "31", "22"));  // no key
    // After the walk the cursor is past the end, and a further Next stays there.
    EXPECT_TRUE(side.Eof());
    EXPECT_FALSE(side.Next());
    EXPECT_EQ(side.FieldAsString("ID"), "") << "no row reads as no value";
    EXPECT_EQ(side.FieldAsInteger("Side"), 0);
    // Last and Prior step backwards from the end of the table.
    EXPECT_TRUE(side.Last());
    EXPECT_EQ(side.FieldAsString("ID"), "k1");
    EXPECT_TRUE(side.Prior());
    EXPECT_EQ(side.FieldAsString("ID"), "K2");
}

TEST_F(TableStore, LocateAndFindKeyAreExactAndKeepTheRowWhenNothingIsFound) {
    Table& side = T("FrnSide.DB");
    // Several fields are named in one string separated by ';', with their values given in the same
    // order.
    ASSERT_TRUE(side.Locate("ID;Side", {"K1", 10}));
    EXPECT_EQ(side.FieldAsInteger("MinSize"), 30);
    // Only an exact match is found; K1 with side 3 has no nearest row.
    EXPECT_FALSE(side.Locate("ID;Side", {"K1", 3}));
    EXPECT_FALSE(side.Locate("ID", "K3"));
    EXPECT_EQ(side.FieldAsInteger("MinSize"), 30) << "the current row stays";
    ASSERT_TRUE(side.Next()) << "iteration goes on from a located row";
    EXPECT_EQ(side.FieldAsString("ID"), "K2");
    ASSERT_TRUE(side.Locate("ID", "k1"));
    EXPECT_EQ(side.FieldAsInteger("MinSize"), 5) << "case-sensitive";

    Table& comp = T("FrnComp.DB");
    // FindKey takes values of the primary key, and its comparison is case-sensitive, like Locate.
    ASSERT_TRUE(comp.FindKey({"K2"}));
    EXPECT_EQ(comp.FieldAsString("Name"), "Комплект 2");
    EXPECT_FALSE(comp.FindKey({"k2"}));
    // SysProp.DB has no key, so FindKey on it is an error.
    EXPECT_THROW((void)T("SysProp.DB").FindKey({25}), Error);

    FilterGuard g(side, "MinSize > 10");
    // Under the filter, Locate either fails or lands on a row the filter lets through, never on a
    // hidden one.
    EXPECT_FALSE(side.Locate("ID;Side", {"K1", 2}) && side.FieldAsInteger("MinSize") < 10);
    EXPECT_FALSE(side.Locate("ID", "k1")) << "Locate looks only at visible rows";
}

TEST_F(TableStore, FieldsReadInEveryKindAndUnknownFieldsAreErrors) {
    Table& cat = T("Catalog.DB");
    ASSERT_TRUE(cat.Locate("ID", "A3"));
    // One stored price reads alike as Money, as a float and as text.
    EXPECT_EQ(cat.FieldAsMoney("Price"), Money::Parse("10.5").value());
    EXPECT_DOUBLE_EQ(cat.FieldAsFloat("Price"), 10.5);
    EXPECT_EQ(cat.FieldAsString("Price"), "10.5");
    EXPECT_EQ(cat.Field("Price").GetKind(), FieldValue::Kind::Money);
    EXPECT_EQ(cat.FieldAsInteger("group"), 0) << "field names in any case; no value reads 0";
    EXPECT_TRUE(cat.FieldIsNull("Group"));
    EXPECT_TRUE(cat.HasField("ProdArticle2"));
    EXPECT_FALSE(cat.HasField("ProdArticle4"));
    // The message names both the field and the table.
    EXPECT_THAT([&] { cat.FieldAsString("ProdArticle4"); },
                ::testing::ThrowsMessage<Error>(
                    HasSubstr("Поле [ProdArticle4] не найдено в таблице [Catalog.DB]")));
    ASSERT_TRUE(cat.Locate("ID", "A2"));
    // A missing price reads as null, and as zero Money.
    EXPECT_TRUE(cat.FieldIsNull("Price"));
    EXPECT_EQ(cat.FieldAsMoney("Price"), Money());
    // Locate compares Money values exactly.
    ASSERT_TRUE(cat.Locate("Price", Money::FromUnits(1)));
    EXPECT_EQ(cat.FieldAsString("ID"), "A1");
}

TEST_F(TableStore, CaseInsensitiveIndexOrdersCyrillicToo) {
    Table& cat = T("Catalog.DB");
    // Index names match in any case, and IndexName reports the index's own spelling.
    cat.SetIndex("nameindex");
    EXPECT_EQ(cat.IndexName(), "NameIndex");
    EXPECT_THAT(Column(cat, "Name"),
                ElementsAre("apple", "Zebra", "Ёж", "абрикос", "Банан", "яблоко"));
    // An empty name returns to key order.
    cat.SetIndex("");
    EXPECT_THAT(Column(cat, "ID"), ElementsAre("A1", "A2", "A3", "A4", "A5", "A6"));
    EXPECT_THROW(cat.SetIndex("NoIndex"), Error);
}

TEST_F(TableStore, ViewsShowOnlyTheirRangeWhateverFilterIsAdded) {
    const struct {
        const char* view;
        std::vector<std::string> ids;
    } cases[] = {
        {"T_FalzList", {"100", "150"}},  // 500 belongs to no list
        {"T_DornList", {"200", "210"}}, {"T_StulpList", {"399"}}, {"T_OpenList", {}},
        {"T_MaterialList", {"2", "1"}},  // file order (no key); material 0 is never shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        Table& v = T(c.view);
        EXPECT_TRUE(v.IsView());
        EXPECT_THAT(Column(v, "ID"), ::testing::ElementsAreArray(c.ids));
        {
            // The filter is added to each view's range, and only T_FalzList holds ID 150: its
            // count goes from 2 to 1, while the bool subtracts 0 for every other view.
            FilterGuard g(v, "ID <> 150");
            EXPECT_EQ(v.RecordCount(),
                      static_cast<long long>(c.ids.size()) - (c.view == std::string("T_FalzList")));
        }
        EXPECT_EQ(v.RecordCount(), static_cast<long long>(c.ids.size()))
            << "clearing keeps the range";
        // Views refuse new rows.
        EXPECT_THROW(v.Insert(), Error);
    }
    // Material.db holds three rows, while its view shows two.
    EXPECT_EQ(T("Material.db").RecordCount(), 3) << "the table itself is whole";
    EXPECT_EQ(T("T_DornList").FieldAsFloat("DornMass"), 37.5);
}

TEST_F(TableStore, FilterGuardRestoresOnEveryWayOut) {
    Table& t = T("ParamList.DB");
    // Leaving the scope by an exception still ends the guard, so the filter is gone.
    try {
        FilterGuard g(t, "ID = 150");
        EXPECT_EQ(t.RecordCount(), 1);
        throw Error("boom");
    } catch (const Error&) {
    }
    EXPECT_FALSE(t.Filtered());
    EXPECT_EQ(t.RecordCount(), 6);

    t.SetFilter("ID >= 200");
    {
        // The guard replaces the table's own filter only while it lives; afterwards the earlier
        // filter and its four rows come back.
        FilterGuard g(t, "ID = 150");
        EXPECT_EQ(t.RecordCount(), 1);
    }
    EXPECT_EQ(t.Filter(), "ID >= 200");
    EXPECT_EQ(t.RecordCount(), 4);
    t.ClearFilter();

    Table& reg = Db().CreateTable("OrderLst.DB");
    try {
        // An insert is still pending when the exception leaves the guard's scope.
        FilterGuard g(reg, "No = '1'");
        reg.Insert();
        reg.SetField("No", "x");
        throw Error("failed while editing");
    } catch (const Error&) {
    }
    // The pending insert is cancelled, the filter is cleared and no row is stored.
    EXPECT_FALSE(reg.Editing());
    EXPECT_FALSE(reg.Filtered());
    EXPECT_EQ(reg.RecordCount(), 0) << "nothing half-written";
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::vector<std::string> Numbers(Table& t) { return test::StoreFixture::Column(t, "No"); }

TEST_F(TableStore, EditInsertPostDelete) {
    Table& reg = Db().CreateTable("OrderLst.DB");
    EXPECT_EQ(&Db().CreateTable("orderlst.db"), &reg) << "creating twice changes nothing";
    // Inserted out of order, the rows come back in key order below.
    for (const char* no : {"20", "10", "30"}) {
        reg.Insert();
        reg.SetField("No", no);
        reg.SetField("Cost", Money::Parse("1.25").value());
        reg.SetField("RegDate", "05.03.2024");
        reg.Post();
        EXPECT_EQ(reg.FieldAsString("No"), no) << "the posted row is current";
    }
    EXPECT_THAT(Numbers(reg), ElementsAre("10", "20", "30"));
    // The walk in Numbers ends past the last row, where fields read as empty.
    EXPECT_EQ(reg.FieldAsString("RegDate"), "");

    ASSERT_TRUE(reg.Locate("No", "20"));
    // The text "05.03.2024" reads as day, month, year: 5 March 2024.
    EXPECT_EQ(reg.FieldAsDate("RegDate"), MakeDate(2024, 3, 5));
    reg.Edit();
    reg.SetField("No", "40");
    EXPECT_EQ(reg.FieldAsString("No"), "40") << "reads see the edit buffer";
    reg.Post();
    EXPECT_THAT(Numbers(reg), ElementsAre("10", "30", "40"));

    ASSERT_TRUE(reg.Locate("No", "40"));
    reg.Edit();
    reg.SetField("No", "10");
    // A key already held by another row is refused, and the message names the table.
    EXPECT_THAT([&] { reg.Post(); },
                ::testing::ThrowsMessage<Error>(HasSubstr(
                    "Ошибка записи в таблицу [OrderLst.DB]\r\n(Нарушение уникальности ключа)")));
    EXPECT_TRUE(reg.Editing()) << "a refused post keeps the edit";
    // Cancel drops the edit buffer, so the stored key 40 is read again.
    reg.Cancel();
    EXPECT_EQ(reg.FieldAsString("No"), "40");

    reg.Edit();
    reg.SetField("Customer", std::string(50, 'x'));
    // 79 я plus ёё is 81 characters and is stored as 80; width counts characters, not the two
    // UTF-8 bytes each letter takes.
    reg.SetField("Address", Repeat("я", 79) + "ёё");
    EXPECT_THAT([&] { reg.SetField("Phone", "call 📞"); },
                ::testing::ThrowsMessage<Error>(HasSubstr("[Phone]")));
    // 40000 is out of range for Currency; after both refused values the edit is still open and
    // Post succeeds.
    EXPECT_THAT([&] { reg.SetField("Currency", 40000); },
                ::testing::ThrowsMessage<Error>(HasSubstr("вне допустимого")));
    reg.Post();
    EXPECT_EQ(reg.FieldAsString("Customer"), std::string(40, 'x')) << "cut to the field's width";
    EXPECT_EQ(reg.FieldAsString("Address"), Repeat("я", 79) + "ё");
    EXPECT_THROW(reg.SetField("Note", "not editing"), Error);

    ASSERT_TRUE(reg.Locate("No", "30"));
    // Deleting 30 makes 40, the next row, current; deleting 40, the last row, makes 10 current.
    reg.Delete();
    EXPECT_EQ(reg.FieldAsString("No"), "40") << "the next row becomes current";
    reg.Delete();
    EXPECT_EQ(reg.FieldAsString("No"), "10") << "after the last row, the new last one";
    // Empty removes every row, and Delete on an empty table is an error.
    reg.Empty();
    EXPECT_TRUE(reg.Eof());
    EXPECT_EQ(reg.RecordCount(), 0);
    EXPECT_THROW(reg.Delete(), Error);
}

TEST_F(TableStore, PostedAutoIncGetsTheNextNumberAndOtherCursorsSeeWrites) {
    Table& set = T("FrnSet.DB");
    set.Insert();
    set.SetField("ID", "K1");
    set.SetField("Item", "E0");
    set.Post();
    // The posted row gets the next number in Key, as read back after Post.
    EXPECT_EQ(set.FieldAsInteger("Key"), 3);
    EXPECT_THAT(Column(set, "Item"), ElementsAre("E0", "E1", "E2"));

    Table& ref = T("ParamList.DB");
    Table& view = T("T_FalzList");
    EXPECT_EQ(view.RecordCount(), 2);
    // The new ParamList row with ID 199 falls within T_FalzList's range and shows in the view at
    // once, its count going from 2 to 3.
    ref.Insert();
    ref.SetField("ID", 199);
    ref.Post();
    EXPECT_EQ(view.RecordCount(), 3);
    EXPECT_THAT(Column(view, "ID"), ElementsAre("100", "150", "199"));
}

TEST_F(TableStore, PropertyQueryJoinsInKeyThenIdOrder) {
    // List 5 is asked for twice, yet its rows appear once; they come ordered by list, then by ID.
    RowSet rows = QueryPropertyValues(Db(), {5, 7, 5});
    std::vector<std::string> seen;
    for (bool ok = rows.First(); ok; ok = rows.Next())
        seen.push_back(rows.FieldAsString("PropKey") + ":" + rows.FieldAsString("ID") + ":" +
                       rows.FieldAsString("GroupName") + ":" + rows.FieldAsString("ValueName") +
                       ":" + rows.FieldAsString("Default"));
    // ID 99 of list 5 has no SysProp.DB row and is left out.
    EXPECT_THAT(seen,
                ElementsAre("5:21:Цвет:Коричневый:1", "5:25:Цвет:Белый:0", "7:31:Ручка:Да:1"));
    // An empty list gives no rows at all.
    EXPECT_EQ(QueryPropertyValues(Db(), {}).RecordCount(), 0);
    EXPECT_EQ(QueryPropertyValues(Db(), {9}).RecordCount(), 1);
}

TEST_F(TableStore, ReportCatalogQueryKeepsTableOrder) {
    // With false only the reports marked as used come back, with true every report, both in the
    // table's own order.
    RowSet used = QueryReportCatalog(Db(), 11, false);
    EXPECT_THAT(Names(used), ElementsAre("Счет", "Эскизы"));
    RowSet all = QueryReportCatalog(Db(), 11, true);
    EXPECT_THAT(Names(all), ElementsAre("Счет", "Спецификация", "Эскизы"));
    ASSERT_TRUE(all.First());
    EXPECT_EQ(all.FieldAsInteger("Copies"), 2);
    // The file name comes back exactly as stored, percent sign and backslash included.
    EXPECT_EQ(all.FieldAsString("FileName"), "%\\счет.frx");
    EXPECT_EQ(QueryReportCatalog(Db(), 12, false).RecordCount(), 1);
}

}  // namespace
}  // namespace dvk
