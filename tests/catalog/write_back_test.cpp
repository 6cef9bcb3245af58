// Edits of the maintenance dialogs' tables reach the vendor's table file as well as the store:
// they survive the rebuild that any change of the folder's files causes, a CSV file keeps the
// bytes of everything the edit does not touch, and a table that cannot be written is said so
// before anything is changed.
#include "catalog/import/write_back.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "catalog/import/store_builder.h"
#include "catalog/store/database.h"
#include "common/error.h"
#include "common/file_io.h"
#include "support/error_text.h"
#include "support/table_files.h"

namespace dvk {
namespace {

using test::TempFolder;
using ::testing::HasSubstr;

struct Edit {
    const char* field;
    FieldValue value;
};

// A table as the vendor ships it, and what a dialog changes in one of its rows.
struct TableData {
    const char* table;
    std::vector<FieldDef> fields;  // the file's fields, a part of the schema's
    std::vector<std::vector<FieldValue>> rows;
    const char* findBy;
    FieldValue key;
    std::vector<Edit> edits;
};

const std::vector<TableData>& Tables() {
    static const std::vector<TableData> tables = {
        {"Currency.DB",
         {{"Name", FieldType::Text, 5},
          {"ID", FieldType::Int16, 0},
          {"Value", FieldType::Decimal, 4},
          {"Dec", FieldType::Int16, 0}},
         {{"руб.", 1, 1.0, 2}, {"EUR", 2, 95.5, 2}, {"USD", 3, 88.25, FieldValue()}},
         "ID",
         2,
         {{"Value", 99.1}}},
        {"PriceGrp.DB",
         {{"Name", FieldType::Text, 20},
          {"Reduce_1", FieldType::Decimal, 2},
          {"Reduce_2", FieldType::Decimal, 2},
          {"GroupID", FieldType::Int16, 0}},
         {{"Розница", 0.0, 0.0, 1}, {"Опт", -5.0, -3.5, 2}},
         "GroupID",
         2,
         {{"Reduce_1", 7.5}, {"Name", "Опт, крупный"}}},
        {"Catalog.DB",
         {{"ID", FieldType::Text, 30},
          {"Name", FieldType::Text, 100},
          {"Price", FieldType::Money, 0},
          {"Currency", FieldType::Int16, 0},
          {"PriceGrp", FieldType::Int16, 0},
          {"Virtual", FieldType::Int16, 0}},
         {{"A-1", "Петля", Money::Parse("10.5").value(), 1, 0, 0},
          {"A-2", "Ручка, белая", Money::Parse("3.25").value(), 2, 1, 0},
          {"A-3", "Замок", FieldValue(), 1, FieldValue(), 1}},
         "ID",
         "A-1",
         {{"Name", "Петля \"Люкс\", бел."},
          {"Price", Money::Parse("12.25").value()},
          {"PriceGrp", 2}}},
    };
    return tables;
}

std::string CsvCell(const FieldValue& v) {
    const std::string text = v.AsString();
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The table as a file of the folder, and COLORSET.DB beside it in the same form.
void WriteTable(const std::filesystem::path& dir, const TableData& t, bool csv) {
    const std::string base = FindTableDef(t.table)->BaseName();
    const std::vector<FieldDef> colorFields = {{"Color", FieldType::Text, 10},
                                               {"Name", FieldType::Text, 30}};
    const std::vector<std::vector<FieldValue>> colors = {{"W", "Белый"}};
    if (!csv) {
        test::WriteParadox(dir / t.table, t.fields, t.rows);
        test::WriteParadox(dir / "COLORSET.DB", colorFields, colors);
        return;
    }
    std::vector<std::string> lines(1);
    for (const FieldDef& f : t.fields) lines[0] += (lines[0].empty() ? "" : ",") + f.Name;
    for (const auto& row : t.rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) line += (i ? "," : "") + CsvCell(row[i]);
        lines.push_back(line);
    }
    test::WriteCsv(dir / (base + ".csv"), lines);
    test::WriteCsv(dir / "COLORSET.csv", {"Color,Name", "W,Белый"});
}

// Every row of a table, every field, as the store gives them ("<null>": no value).
std::vector<std::string> Rows(Table& t) {
    std::vector<std::string> rows;
    for (bool ok = t.First(); ok; ok = t.Next()) {
        rows.emplace_back();
        for (const FieldDef& f : t.Fields())
            rows.back() += (t.FieldIsNull(f.Name) ? "<null>" : t.FieldAsString(f.Name)) + ";";
    }
    return rows;
}

// Another table's file changes (a vendor update, a copy that resets dates): the store is stale.
void TouchOtherTable(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.path().filename().string().starts_with("COLORSET")) continue;
        std::filesystem::last_write_time(
            entry.path(), std::filesystem::last_write_time(entry.path()) + std::chrono::seconds(5));
    }
}

bool StoreCurrent(const Database& db) {
    return StoreIsCurrent(db.StoreFile(), FindSourceTables(db.Folder()));
}

TEST(CatalogWriteBack, EditsSurviveARebuildFromTheTables) {
    for (const TableData& t : Tables()) {
        for (const bool csv : {true, false}) {
            SCOPED_TRACE(std::string(t.table) + (csv ? " as CSV" : " as Paradox"));
            TempFolder dir;
            WriteTable(dir.Path(), t, csv);
            auto db = Database::Open(dir.Path());
            Table& table = db->OpenTable(t.table);
            ASSERT_TRUE(table.Locate(t.findBy, t.key));
            table.Edit();
            for (const Edit& e : t.edits) table.SetField(e.field, e.value);
            PostWithWriteBack(*db, table);
            EXPECT_TRUE(StoreCurrent(*db)) << "the store's own edit does not make it stale";
            const auto edited = Rows(table);

            TouchOtherTable(dir.Path());
            ASSERT_FALSE(StoreCurrent(*db));
            db.reset();
            db = Database::Open(dir.Path());
            Table& rebuilt = db->OpenTable(t.table);
            EXPECT_EQ(Rows(rebuilt), edited);
            ASSERT_TRUE(rebuilt.Locate(t.findBy, t.key));
            for (const Edit& e : t.edits)
                EXPECT_EQ(rebuilt.FieldAsString(e.field), e.value.AsString()) << e.field;
        }
    }
}

// The records of a Paradox table's blocks: (block size - 6) / record size.
size_t RecordsPerBlock(const std::filesystem::path& file) {
    const std::string h = ReadWholeFile(file).substr(0, 6);
    const size_t recordSize = static_cast<unsigned char>(h[0]) | static_cast<unsigned char>(h[1])
                                                                     << 8;
    return (static_cast<unsigned char>(h[5]) * 1024u - 6) / recordSize;
}

TEST(CatalogWriteBack, AddedPriceGroupSurvivesARebuild) {
    // Two groups; and as many as fill a Paradox table's blocks exactly, so that the new row
    // needs a new block, with a row of the last block edited as well.
    TableData groups = Tables()[1];
    TempFolder probe;
    test::WriteParadox(probe.Path() / "PriceGrp.DB", groups.fields, groups.rows);
    TableData full = groups;
    full.rows.clear();
    const size_t count = 2 * RecordsPerBlock(probe.Path() / "PriceGrp.DB");
    for (size_t i = 1; i <= count; ++i)
        full.rows.push_back({"Группа " + std::to_string(i), -0.5 * double(i), 0.0, int(i)});
    for (const TableData* t : {&groups, &full}) {
        for (const bool csv : {true, false}) {
            SCOPED_TRACE(std::to_string(t->rows.size()) +
                         (csv ? " rows as CSV" : " rows as Paradox"));
            TempFolder dir;
            WriteTable(dir.Path(), *t, csv);
            auto db = Database::Open(dir.Path());
            Table& table = db->OpenTable("PriceGrp.DB");
            ASSERT_TRUE(table.Last());
            table.Edit();
            table.SetField("Reduce_2", 1.5);
            PostWithWriteBack(*db, table);
            table.Insert();
            table.SetField("Name", "Дилер");
            table.SetField("Reduce_1", -10.25);
            table.SetField("GroupID", 999);
            PostWithWriteBack(*db, table);
            EXPECT_TRUE(StoreCurrent(*db));
            const auto added = Rows(table);
            ASSERT_EQ(added.size(), t->rows.size() + 1);

            TouchOtherTable(dir.Path());
            db.reset();
            db = Database::Open(dir.Path());
            EXPECT_EQ(Rows(db->OpenTable("PriceGrp.DB")), added);
        }
    }
}

TEST(CatalogWriteBack, CsvKeepsTheBytesOfWhatTheEditDoesNotTouch) {
    TempFolder dir;
    const std::filesystem::path file = dir.Path() / "Currency.csv";
    // A byte order mark, LF line ends, quotes where none are needed, a decimal comma, numbers
    // written longer than needed and a blank last line: all of it stays.
    test::WriteText(file,
                    "\xEF\xBB\xBFName,ID,Value\n"
                    "руб.,1,1.0000\n"
                    "\"EUR\",2,\"95,5\"\n"
                    "\"U,SD\", 3 ,88.250\n"
                    "\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    auto db = Database::Open(dir.Path());
    Table& currency = db->OpenTable("Currency.DB");
    const struct {
        int id;
        const char* field;
        FieldValue value;
        const char* text;  // the whole file afterwards
    } steps[] = {
        {2, "Value", 99.1,
         "\xEF\xBB\xBFName,ID,Value\nруб.,1,1.0000\n\"EUR\",2,\"99,1\"\n\"U,SD\", 3 ,88.250\n\n"},
        // A number keeps the decimals it was written with.
        {1, "Value", 1.25,
         "\xEF\xBB\xBFName,ID,Value\nруб.,1,1.2500\n\"EUR\",2,\"99,1\"\n\"U,SD\", 3 ,88.250\n\n"},
        // A field the file has no column for gets one, empty in the other rows.
        {3, "Dec", 2,
         "\xEF\xBB\xBFName,ID,Value,Dec\nруб.,1,1.2500,\n\"EUR\",2,\"99,1\",\n"
         "\"U,SD\", 3 ,88.250,2\n\n"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.field);
        ASSERT_TRUE(currency.Locate("ID", s.id));
        currency.Edit();
        currency.SetField(s.field, s.value);
        PostWithWriteBack(*db, currency);
        EXPECT_EQ(ReadWholeFile(file), s.text);
    }
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary file is left beside the table";
}

TEST(CatalogWriteBack, ATableThatCannotBeWrittenIsSaidSoAndStaysAsItWas) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        bool folderReadOnly;
        const char* named;  // what the message names
    } cases[] = {{"file", false, "Currency.csv"}, {"folder", true, "папка ["}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        WriteTable(dir.Path(), Tables()[0], true);
        const fs::path file = dir.Path() / "Currency.csv";
        const std::string bytes = ReadWholeFile(file);
        auto db = Database::Open(dir.Path());
        Table& currency = db->OpenTable("Currency.DB");
        EXPECT_TRUE(CheckWriteBack(*db, "Currency.DB").Writable);
        if (c.folderReadOnly)
            fs::permissions(dir.Path(), fs::perms::owner_write, fs::perm_options::remove);
        else
            fs::permissions(file, fs::perms::owner_read);

        const WriteBackAccess access = CheckWriteBack(*db, "Currency.DB");
        EXPECT_FALSE(access.Writable);
        EXPECT_THAT(access.Message, HasSubstr("[Currency.DB]"));
        EXPECT_THAT(access.Message, HasSubstr(c.named));
        ASSERT_TRUE(currency.Locate("ID", 2));
        currency.Edit();
        currency.SetField("Value", 99.1);
        EXPECT_EQ(test::ErrorText([&] { PostWithWriteBack(*db, currency); }), access.Message);
        currency.Cancel();
        ASSERT_TRUE(currency.Locate("ID", 2));
        EXPECT_EQ(currency.FieldAsFloat("Value"), 95.5) << "the store is not changed";
        EXPECT_EQ(ReadWholeFile(file), bytes);
        fs::permissions(dir.Path(), fs::perms::owner_all);
    }
}

TEST(CatalogWriteBack, ARowTheFileNoLongerHoldsLeavesTheStoreAsItWas) {
    for (const bool csv : {true, false}) {
        SCOPED_TRACE(csv ? "CSV" : "Paradox");
        TempFolder dir;
        TableData t = Tables()[0];
        WriteTable(dir.Path(), t, csv);
        auto db = Database::Open(dir.Path());
        // Another workstation removed the row from the file since this store was built.
        t.rows.erase(t.rows.begin() + 1);
        WriteTable(dir.Path(), t, csv);
        Table& currency = db->OpenTable("Currency.DB");
        ASSERT_TRUE(currency.Locate("ID", 2));
        currency.Edit();
        currency.SetField("Value", 99.1);
        const std::string error = test::ErrorText([&] { PostWithWriteBack(*db, currency); });
        EXPECT_THAT(error, HasSubstr("таблицы [Currency.DB]"));
        EXPECT_THAT(error, HasSubstr("не найдена"));
        EXPECT_FALSE(currency.Editing());
        EXPECT_EQ(currency.FieldAsFloat("Value"), 95.5) << "the table shows the stored row";
        ASSERT_TRUE(currency.Locate("ID", 2));
        EXPECT_EQ(currency.FieldAsFloat("Value"), 95.5);
    }
}

// pxlib does not maintain a keyed table's primary index (.PX): a new row or a changed key
// would leave it wrong for every other program that reads the table, so neither is written.
TEST(CatalogWriteBack, AKeyedParadoxTableTakesNoNewRowsNorKeyChanges) {
    TempFolder dir;
    const TableData& articles = Tables()[2];
    WriteTable(dir.Path(), articles, false);
    const std::filesystem::path file = dir.Path() / "Catalog.DB";
    std::string bytes = ReadWholeFile(file);
    bytes[4] = 0;  // an indexed table, as Paradox writes a table with a key
    test::WriteText(file, bytes);
    auto db = Database::Open(dir.Path());
    Table& catalog = db->OpenTable("Catalog.DB");
    const auto before = Rows(catalog);
    const std::function<void()> edits[] = {
        [&] {
            catalog.Insert();
            catalog.SetField("ID", "A-9");
        },
        [&] {
            ASSERT_TRUE(catalog.Locate("ID", "A-2"));
            catalog.Edit();
            catalog.SetField("ID", "A-22");
        },
    };
    for (const auto& edit : edits) {
        edit();
        EXPECT_THAT(test::ErrorText([&] { PostWithWriteBack(*db, catalog); }),
                    HasSubstr("индекс таблицы программа не ведет"));
        EXPECT_EQ(Rows(catalog), before);
        EXPECT_EQ(ReadWholeFile(file), bytes);
    }
}

TEST(CatalogWriteBack, ATableOfTheStoreAloneIsWrittenToTheStore) {
    TempFolder dir;
    auto db = Database::Open(dir.Path());
    Table& currency = db->CreateTable("Currency.DB");
    EXPECT_TRUE(CheckWriteBack(*db, "Currency.DB").Writable);
    currency.Insert();
    currency.SetField("ID", 2);
    currency.SetField("Value", 99.1);
    PostWithWriteBack(*db, currency);
    ASSERT_TRUE(currency.Locate("ID", 2));
    EXPECT_EQ(currency.FieldAsFloat("Value"), 99.1);
}

}  // namespace
}  // namespace dvk
