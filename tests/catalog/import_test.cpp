// Import of vendor tables into the prepared store: Paradox files written with pxlib's own
// writer and the same data as CSV must give identical rows; damaged files are refused with a
// message naming file and table, and nothing half-built is left; the store is rebuilt exactly
// when its sources change, and a folder that cannot be written keeps it in the cache folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "catalog/import/store_builder.h"
#include "catalog/store/database.h"
#include "catalog/store/database_core.h"
#include "catalog/store/filter_guard.h"
#include "catalog/store/store_seal.h"
#include "common/error.h"
#include "support/error_text.h"
#include "support/table_files.h"

namespace dvk {
namespace {

using test::TempFolder;
using test::WriteCsv;
using test::WriteParadox;
using ::testing::HasSubstr;

// OrderLst.DB covers texts, dates, money and integers; FrnArt.DB autoinc keys and decimals.
const std::vector<FieldDef> kOrderFields = {{"No", FieldType::Text, 30},
                                            {"RegDate", FieldType::Date, 0},
                                            {"Customer", FieldType::Text, 40},
                                            {"Cost", FieldType::Money, 0},
                                            {"Currency", FieldType::Int16, 0}};

std::vector<std::vector<FieldValue>> OrderRows() {
    return {
        {"2024-7", MakeDate(2024, 3, 5), "ООО \"Ёлка\", склад", Money::Parse("1234.5").value(), 1},
        {"2024-10", MakeDate(1999, 12, 31), "O'Neil", Money::Parse("-0.0001").value(),
         FieldValue()},
        {"2024-1", FieldValue(), "", FieldValue(), 0},
    };
}

const std::vector<std::string> kOrderCsv = {
    "Currency,No,RegDate,Customer,Cost",
    "1,2024-7,05.03.2024,\"ООО \"\"Ёлка\"\", склад\",1234.5",
    ",2024-10,1999-12-31,O'Neil,-0.0001",
    "0,2024-1,,,",
};

const std::vector<FieldDef> kArtFields = {{"ID", FieldType::Text, 30},
                                          {"CatalogID", FieldType::Text, 30},
                                          {"Key", FieldType::AutoInc, 0},
                                          {"DornMassMin", FieldType::Decimal, 2},
                                          {"DornMassMax", FieldType::Decimal, 2},
                                          {"Color", FieldType::Text, 10},
                                          {"Direct", FieldType::Int16, 0},
                                          {"Vendor", FieldType::Text, 12}};  // not in the schema

std::vector<std::vector<FieldValue>> ArtRows() {
    return {{"E1", "A-2", 2, 37.5, 40.25, "W", 3, "x"},
            {"E1", "A-1", 1, 0.0, 99.99, "", 1, "y"},
            {"E2", "Б-1", 3, -1.5, FieldValue(), "Коричн", FieldValue(), ""}};
}

const std::vector<std::string> kArtCsv = {
    "ID,CatalogID,Key,DornMassMin,DornMassMax,Color,Direct",
    "E1,A-2,2,37.5,40.25,W,3",
    "E1,A-1,1,0,99.99,,1",
    "E2,Б-1,3,-1.5,,Коричн,",
};

// The visible rows of a table as text, in key order, with the fields written to the files.
std::vector<std::string> Dump(Table& t, const std::vector<FieldDef>& fields) {
    std::vector<std::string> rows;
    for (bool ok = t.First(); ok; ok = t.Next()) {
        std::string line;
        for (const FieldDef& f : fields) {
            if (!t.Def().FindField(f.Name)) continue;
            line +=
                f.Name + "=" + (t.FieldIsNull(f.Name) ? "<null>" : t.FieldAsString(f.Name)) + ";";
        }
        rows.push_back(line);
    }
    return rows;
}

TEST(CatalogImport, ParadoxAndCsvGiveTheSameRowsAndFilterResults) {
    TempFolder px, csv;
    WriteParadox(px.Path() / "orderlst.db", kOrderFields, OrderRows());
    WriteParadox(px.Path() / "FRNART.DB", kArtFields, ArtRows());
    WriteCsv(csv.Path() / "OrderLst.csv", kOrderCsv);
    WriteCsv(csv.Path() / "FrnArt.csv", kArtCsv);
    auto a = Database::Open(px.Path());
    auto b = Database::Open(csv.Path());
    EXPECT_EQ(Dump(a->OpenTable("OrderLst.DB"), kOrderFields),
              Dump(b->OpenTable("OrderLst.DB"), kOrderFields));
    EXPECT_EQ(Dump(a->OpenTable("FrnArt.DB"), kArtFields),
              Dump(b->OpenTable("FrnArt.DB"), kArtFields));
    EXPECT_THAT(
        Dump(a->OpenTable("OrderLst.DB"), kOrderFields),
        ::testing::ElementsAre(
            "No=2024-1;RegDate=<null>;Customer=<null>;Cost=<null>;Currency=0;",  // key order
            "No=2024-10;RegDate=31.12.1999;Customer=O'Neil;Cost=-0.0001;Currency=<null>;",
            "No=2024-7;RegDate=05.03.2024;Customer=ООО \"Ёлка\", склад;Cost=1234.5;Currency=1;"));
    const struct {
        const char* filter;
        long long count;
    } cases[] = {
        {"DornMassMin <= 37.50 and DornMassMax >= 37.50 and ID='E1'", 2},
        {"DornMassMin <= 37.50 and DornMassMax >= 37.50 and Color = 'W'", 1},
        {"Color = ''", 1},
        {"Direct = 0", 1},        // E2 has no Direct: it compares as 0
        {"DornMassMax > 0", 2},   // ... and so its empty DornMassMax is not above 0
        {"CatalogID >= 'Б'", 1},  // Cyrillic sorts after Latin, as in cp1251
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        Table& ta = a->OpenTable("FrnArt.DB");
        Table& tb = b->OpenTable("FrnArt.DB");
        FilterGuard ga(ta, c.filter), gb(tb, c.filter);
        EXPECT_EQ(Dump(ta, kArtFields), Dump(tb, kArtFields));
        EXPECT_EQ(ta.RecordCount(), c.count);
    }
    // A field the vendor's Paradox table carries beyond the schema stays readable.
    Table& art = a->OpenTable("FrnArt.DB");
    ASSERT_TRUE(art.Locate("CatalogID", "A-2"));
    EXPECT_EQ(art.FieldAsString("Vendor"), "x");
    EXPECT_FALSE(b->OpenTable("FrnArt.DB").HasField("Vendor"));
}

std::vector<std::vector<FieldValue>> ManySetRows(int n) {
    std::vector<std::vector<FieldValue>> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({"K" + std::to_string(i % 7), "I" + std::to_string(i), i, i % 5});
    return rows;
}
const std::vector<FieldDef> kSetFields = {{"ID", FieldType::Text, 30},
                                          {"Item", FieldType::Text, 30},
                                          {"Key", FieldType::AutoInc, 0},
                                          {"Number", FieldType::Int16, 0}};

void Corrupt(const std::filesystem::path& file, size_t offset, char byte) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(offset));
    f.put(byte);
}

// Where data block n (from 1) of a Paradox file starts.
size_t BlockOffset(const std::filesystem::path& file, size_t n) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[6] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    return static_cast<size_t>(h[2] | h[3] << 8) + (n - 1) * h[5] * 1024;
}

TEST(CatalogImport, DamagedParadoxTableIsRefusedAndNothingIsLeftBehind) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        const char* reason;
    } cases[] = {
        {"truncated",
         [](const auto& f) {
             std::filesystem::resize_file(f, std::filesystem::file_size(f) - 100);
         },
         "файл обрезан"},
        {"cut inside the header", [](const auto& f) { std::filesystem::resize_file(f, 40); },
         "короче заголовка"},
        {"bad block size", [](const auto& f) { Corrupt(f, 0x05, 7); }, "размер блока"},
        {"not a table", [](const auto& f) { test::WriteText(f, std::string(3000, 'x')); },
         "не файл таблицы Paradox"},
        {"record count beyond the blocks", [](const auto& f) { Corrupt(f, 0x09, 0x10); },
         "число записей"},
        // pxlib itself would loop for ever on these two.
        {"a block chain that loops", [](const auto& f) { Corrupt(f, BlockOffset(f, 2), 1); },
         "цепочка блоков"},
        {"a damaged encryption key", [](const auto& f) { Corrupt(f, 0x5E, 0x6A); }, "зашифрована"},
        // A header older than the one that keeps the key in its second field, marked like that
        // one: pxlib took a key it never read and walked a garbage chain for minutes.
        {"an old header marked as a newer one", [](const auto& f) { Corrupt(f, 0x39, 4); },
         "признак шифрования"},
        // A version pxlib accepts but does not know: the same key it never read.
        {"a version after the last one", [](const auto& f) { Corrupt(f, 0x39, 15); },
         "неизвестная версия формата таблицы (15)"},
        // Key (an autoincrement, 4 bytes) said to be 12 bytes long and Item 8 shorter, so that
        // the record size still adds up: pxlib copied 12 bytes into a 4-byte buffer.
        // 4100 fields: pxlib read field names byte by byte past the end for minutes.
        {"more fields than a table can have", [](const auto& f) { Corrupt(f, 0x22, 0x10); },
         "число полей"},
        {"a field length its type cannot have",
         [](const auto& f) {
             Corrupt(f, 0x7B, 22);
             Corrupt(f, 0x7D, 12);
         },
         "описание поля [Key] повреждено (длина 12)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        WriteCsv(dir.Path() / "COLORSET.csv", {"Color,Name", "W,Белый"});
        WriteParadox(dir.Path() / "FrnSet.DB", kSetFields, ManySetRows(100));
        c.damage(dir.Path() / "FrnSet.DB");
        try {
            Database::Open(dir.Path());
            ADD_FAILURE() << "opened";
        } catch (const Error& e) {
            EXPECT_THAT(e.what(), HasSubstr("Файл [" + (dir.Path() / "FrnSet.DB").string() +
                                            "] таблицы [FrnSet.DB]"));
            EXPECT_THAT(e.what(), HasSubstr(c.reason));
        }
        // Only the two tables remain: no store, no temporary file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
    }

    // A damaged value in the first record: one byte at an offset of the record.
    const struct {
        const char* name;
        bool orders;  // OrderLst.DB, else FrnArt.DB
        size_t offset;
        unsigned char byte;
        const char* reason;
    } values[] = {
        // 37.5 at offset 64 of FrnArt's record: its digits, and its count of decimals, which
        // pxlib refuses without freeing what it took for the digits.
        {"digits of a decimal", false, 64 + 8, 0xAA, "запись 1: неверное десятичное число"},
        {"decimals of a decimal", false, 64, 0xC3, "запись 1: неверное десятичное число"},
        // 5.3.2024 at offset 30 of OrderLst's record turned into a day long before the first
        // year, which pxlib's calendar gives as month 0.
        {"a date before the first year", true, 30, 0x00, "запись 1: неверная дата"},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.name);
        TempFolder dir;
        const std::filesystem::path file = dir.Path() / (v.orders ? "OrderLst.DB" : "FrnArt.DB");
        if (v.orders)
            WriteParadox(file, kOrderFields, OrderRows());
        else
            WriteParadox(file, kArtFields, ArtRows());
        Corrupt(file, BlockOffset(file, 1) + 6 + v.offset, static_cast<char>(v.byte));
        EXPECT_THAT(test::ErrorText([&] { Database::Open(dir.Path()); }),
                    ::testing::AllOf(HasSubstr("поврежден или обрезан"), HasSubstr(v.reason)));
    }
}

TEST(CatalogImport, AFailedRebuildKeepsThePreviousStore) {
    TempFolder dir;
    WriteParadox(dir.Path() / "FrnSet.DB", kSetFields, ManySetRows(10));
    Database::Open(dir.Path());
    const auto before = std::filesystem::last_write_time(dir.Path() / kStoreFileName);
    WriteCsv(dir.Path() / "COLORSET.csv", {"Color,Name,Shade", "W,Белый,1"});
    EXPECT_THROW(Database::Open(dir.Path()), Error);
    EXPECT_EQ(std::filesystem::last_write_time(dir.Path() / kStoreFileName), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}

TEST(CatalogImport, CsvErrorsNameTheFileTheTableAndThePlace) {
    const struct {
        std::vector<std::string> lines;
        const char* message;
    } cases[] = {
        {{"Color,Shade", "W,1"}, "поле [Shade] отсутствует в таблице [COLORSET.DB]"},
        {{"Color,Name,color", "W,a,b"}, "поле [color] указано дважды"},
        {{"Color,Name", "W"}, "в строке 2 1 значений, а полей в первой строке 2"},
        {{"Color,Name", "W,\"Белый"}, "не закрыта кавычка, открытая в строке 2"},
        {{"Color,Name", "W,Бел\"ый"}, "кавычка внутри значения без кавычек"},
        {{"Color,Name", "W,\"a\"b"}, "после закрывающей кавычки идет текст"},
        {{"Color,Name", "W,Белый 😀"}, "строка 2, поле [Name]"},
        {{}, "файл пуст"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TempFolder dir;
        WriteCsv(dir.Path() / "colorset.csv", c.lines);
        try {
            Database::Open(dir.Path());
            ADD_FAILURE() << "opened";
        } catch (const Error& e) {
            EXPECT_THAT(e.what(), HasSubstr("Файл [" + (dir.Path() / "colorset.csv").string() +
                                            "] таблицы [COLORSET.DB]"));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    // A value its field cannot hold: (MinSize, a 16-bit integer; the message's end).
    const struct {
        const char* value;
        const char* message;
    } values[] = {
        {"70000", "строка 2, поле [MinSize]: Значение 70000 вне допустимого диапазона"},
        // Beyond every integer type: it was converted with whatever the machine made of it.
        {"3.3e80", "строка 2, поле [MinSize]: Значение 3.3e+80 вне допустимого диапазона"},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.value);
        TempFolder bad;
        WriteCsv(bad.Path() / "FrnSide.csv", {"ID,Side,MinSize", std::string("K,1,") + v.value});
        EXPECT_THAT(test::ErrorText([&] { Database::Open(bad.Path()); }), HasSubstr(v.message));
    }
}

// Numbers no field can hold stop the import naming the file, the line and the field, instead of
// landing in the store as a wrapped amount or a NaN.
TEST(CatalogImport, NumbersBeyondTheirFieldAreRefused) {
    const struct {
        const char* field;
        const char* value;
    } cases[] = {
        {"Price", "1e300"},     {"Price", "nan"},     {"Price", "1e15"},
        {"Price", "-inf"},      {"Coef", "nan"},      {"Coef", "inf"},
        {"PriceList", "1e300"}, {"PriceList", "nan"}, {"Group", "1e19"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.value);
        TempFolder dir;
        WriteCsv(dir.Path() / "Catalog.csv",
                 {std::string("ID,") + c.field, "A1,1", std::string("A2,") + c.value});
        EXPECT_THAT(test::ErrorText([&] { Database::Open(dir.Path()); }),
                    ::testing::AllOf(HasSubstr("Catalog.csv"),
                                     HasSubstr("строка 3, поле [" + std::string(c.field) + "]")));
    }
    TempFolder dir;
    WriteCsv(dir.Path() / "Catalog.csv", {"ID,Price", "A1,922337203685477.5807", "A2,-1e14"});
    const auto db = Database::Open(dir.Path());
    Table& t = db->OpenTable("Catalog.db");
    ASSERT_TRUE(t.Locate("ID", "A2"));
    EXPECT_EQ(t.FieldAsMoney("Price"), Money::FromInt(-100000000000000));
}

// A store written by other hands may hold an infinity SQLite keeps as a number: reading it is
// an error, not a value that spreads into sizes and prices.
TEST(CatalogImport, AStoredInfinityIsAnErrorWhenRead) {
    TempFolder dir;
    WriteCsv(dir.Path() / "Catalog.csv", {"ID,Coef", "A1,1.5"});
    Database::Open(dir.Path());
    {
        // Sealed again, as a write of this program would leave it: otherwise the next opening
        // finds the store damaged and rebuilds it from the table.
        DatabaseCore core(dir.Path() / kStoreFileName);
        core.Exec("UPDATE \"Catalog\" SET \"Coef\" = 9e999");
        Seal(core);
    }
    const auto db = Database::Open(dir.Path());
    EXPECT_THAT(test::ErrorText([&] {
                    Table& t = db->OpenTable("Catalog.db");
                    ASSERT_TRUE(t.Locate("ID", "A1"));
                    (void)t.FieldAsFloat("Coef");
                }),
                HasSubstr("Недопустимое число в хранилище таблиц"));
}

// A Paradox table may declare a schema's date field as a plain number, which holds any double:
// days outside the years 1 to 9999 stop the import instead of becoming a date no calendar
// can show.
TEST(CatalogImport, DaysBeyondTheCalendarAreRefused) {
    for (double days : {-2.71388e76, 1e7, -700000.0}) {
        SCOPED_TRACE(days);
        TempFolder dir;
        WriteParadox(dir.Path() / "OrderLst.DB",
                     {{"No", FieldType::Text, 30}, {"RegDate", FieldType::Decimal, 0}},
                     {{"1", days}});
        EXPECT_THAT(test::ErrorText([&] { Database::Open(dir.Path()); }),
                    HasSubstr("поле [RegDate]: Недопустимая дата"));
    }
}

TEST(CatalogImport, CsvQuotingAndLineEnds) {
    TempFolder dir;
    test::WriteText(dir.Path() / "COLORSET.csv",
                    "\xEF\xBB\xBFName,Color\n\"a,\"\"b\"\"\nc\",X\n\"\",Y\n\nd,Z");
    auto db = Database::Open(dir.Path());
    Table& t = db->OpenTable("colorset.db");
    ASSERT_EQ(t.RecordCount(), 3);
    ASSERT_TRUE(t.Locate("Color", "X"));
    EXPECT_EQ(t.FieldAsString("Name"), "a,\"b\"\nc");
    ASSERT_TRUE(t.Locate("Color", "Y"));
    EXPECT_TRUE(t.FieldIsNull("Name"));
    ASSERT_TRUE(t.Locate("Color", "Z"));
    EXPECT_EQ(t.FieldAsString("Name"), "d");
}

TEST(CatalogImport, ATableGivenTwiceIsRefused) {
    TempFolder dir;
    WriteCsv(dir.Path() / "COLORSET.csv", {"Color,Name"});
    WriteCsv(dir.Path() / "colorset.DB", {"x"});
    EXPECT_THROW(
        try { Database::Open(dir.Path()); } catch (const Error& e) {
            EXPECT_THAT(e.what(), HasSubstr("двумя файлами: COLORSET.csv и colorset.DB"));
            throw;
        },
        Error);
}

// Marks the store with a row that only the store holds: it survives exactly as long as the
// store is not rebuilt.
void MarkStore(Database& db) {
    Table& t = db.OpenTable("COLORSET.DB");
    if (t.Locate("Color", "MARK")) return;
    t.Insert();
    t.SetField("Color", "MARK");
    t.Post();
}
bool HasMark(Database& db) { return db.OpenTable("COLORSET.DB").Locate("Color", "MARK"); }

TEST(CatalogImport, TheStoreIsRebuiltExactlyWhenItsSourcesChange) {
    TempFolder dir;
    WriteCsv(dir.Path() / "COLORSET.csv", {"Color,Name", "W,Белый"});
    WriteParadox(dir.Path() / "FrnSet.DB", kSetFields, ManySetRows(3));
    MarkStore(*Database::Open(dir.Path()));
    EXPECT_TRUE(HasMark(*Database::Open(dir.Path())))
        << "an unchanged folder is not imported again";

    const auto touch = [](const std::filesystem::path& f) {
        std::filesystem::last_write_time(
            f, std::filesystem::last_write_time(f) + std::chrono::seconds(1));
    };
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"a table touched", [&] { touch(dir.Path() / "FrnSet.DB"); }},
        {"a table added",
         [&] {
             WriteCsv(dir.Path() / "Material.csv", {"ID,Name", "1,Дерево"});
         }},
        {"a table removed", [&] { std::filesystem::remove(dir.Path() / "Material.csv"); }},
        {"a table renamed to another case",
         [&] { std::filesystem::rename(dir.Path() / "FrnSet.DB", dir.Path() / "frnset.db"); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        MarkStore(*Database::Open(dir.Path()));
        c.apply();
        auto db = Database::Open(dir.Path());
        EXPECT_FALSE(HasMark(*db));
        EXPECT_EQ(db->OpenTable("FrnSet.DB").RecordCount(), 3);
    }
}

TEST(CatalogImport, TablesCreatedInTheStoreSurviveARebuild) {
    TempFolder dir;
    WriteCsv(dir.Path() / "COLORSET.csv", {"Color,Name", "W,Белый"});
    {
        auto db = Database::Open(dir.Path());
        Table& reg = db->CreateTable("OrderLst.DB");
        reg.Insert();
        reg.SetField("No", "15");
        reg.SetField("Cost", Money::FromInt(7));
        reg.Post();
    }
    WriteCsv(dir.Path() / "COLORSET.csv", {"Color,Name", "W,Белый", "B,Черный"});
    auto db = Database::Open(dir.Path());
    EXPECT_EQ(db->OpenTable("COLORSET.DB").RecordCount(), 2);
    Table& reg = db->OpenTable("orderlst.db");
    ASSERT_TRUE(reg.Locate("No", "15"));
    EXPECT_EQ(reg.FieldAsMoney("Cost"), Money::FromInt(7));
}

TEST(CatalogImport, AFolderThatCannotBeWrittenKeepsItsStoreInTheCache) {
    TempFolder dir, cache;
    WriteCsv(dir.Path() / "COLORSET.csv", {"Color,Name", "W,Белый"});
    const StorePlace readOnly{false, cache.Path() / "dorvani"};
    auto db = Database::Open(dir.Path(), NoProgress(), readOnly);
    EXPECT_EQ(db->StoreFile().parent_path(), cache.Path() / "dorvani");
    EXPECT_THAT(db->StoreFile().filename().string(),
                ::testing::MatchesRegex("[0-9a-f]{16}\\.dvkstore"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / kStoreFileName));
    MarkStore(*db);
    db.reset();
    EXPECT_TRUE(HasMark(*Database::Open(dir.Path(), NoProgress(), readOnly)))
        << "the cached store is reused";

    // A current store shipped in the folder is read in place.
    Database::Open(dir.Path());
    auto shipped = Database::Open(dir.Path(), NoProgress(), readOnly);
    EXPECT_EQ(shipped->StoreFile(), dir.Path() / kStoreFileName);
}

TEST(CatalogImport, ReadOnlyFolderIsDetected) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write every folder";
    TempFolder dir;
    WriteCsv(dir.Path() / "COLORSET.csv", {"Color,Name", "W,Белый"});
    std::filesystem::permissions(
        dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(DefaultStorePlace(dir.Path()).FolderWritable);
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
}

struct CountingProgress : Progress {
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void SetValue(long long done, long long of) override {
        last = done;
        total = of;
    }
    bool IsCanceled() const override { return cancel; }
    std::vector<std::string> statuses;
    long long last = 0, total = 0;
    bool cancel = false;
};

TEST(CatalogImport, ReportsProgressAndStopsWhenCanceled) {
    TempFolder dir;
    WriteParadox(dir.Path() / "FrnSet.DB", kSetFields, ManySetRows(30));
    WriteCsv(dir.Path() / "COLORSET.csv", {"Color,Name", "W,Белый"});
    CountingProgress canceled;
    canceled.cancel = true;
    EXPECT_THROW(Database::Open(dir.Path(), canceled), Error);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / kStoreFileName));

    CountingProgress progress;
    Database::Open(dir.Path(), progress);
    EXPECT_THAT(progress.statuses,
                ::testing::ElementsAre("Импорт таблицы COLORSET.DB", "Импорт таблицы FrnSet.DB"));
    EXPECT_GT(progress.total, 0);
    EXPECT_EQ(progress.last, progress.total);
}

}  // namespace
}  // namespace dvk
