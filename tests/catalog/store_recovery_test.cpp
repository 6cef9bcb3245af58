// The store is a cache of the folder's tables: a damaged store is built again from them and
// the user told once; a store another program holds is waited for and never replaced; builds
// killed half-way leave nothing behind for long; SQLite's failures read in Russian with the
// file's name.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "catalog/catalog.h"
#include "catalog/import/store_builder.h"
#include "catalog/store/database.h"
#include "catalog/store/database_core.h"
#include "catalog/store/store_error.h"
#include "catalog/store/write_transaction.h"
#include "support/error_text.h"
#include "support/recording_prompt.h"
#include "support/store_damage.h"
#include "support/table_files.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteCsv;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

// Rows come unsorted, with mixed-case Latin and Cyrillic names, an empty price (A2) and a price of
// 0.0001, so a rebuild that loses order, case, nulls or precision shows up in the rows Articles
// returns.
void WriteArticles(const fs::path& folder) {
    WriteCsv(folder / "Catalog.csv", {"ID,Name,Price", "A3,яблоко,10.5", "A1,Банан,0.0001",
                                      "A2,абрикос,", "A4,Ёж,1", "A5,Zebra,2"});
    WriteCsv(folder / "COLORSET.csv", {"Color,Name", "W,Белый", "B,Черный"});
}

// Every article as "ID Name Price" in key order, and one found by its key.
std::vector<std::string> Articles(Database& db) {
    // The folder holds Catalog.csv, but the table is asked for by its .DB name; the store resolves
    // it.
    Table& t = db.OpenTable("Catalog.DB");
    std::vector<std::string> rows;
    for (bool ok = t.First(); ok; ok = t.Next())
        rows.push_back(t.FieldAsString("ID") + " " + t.FieldAsString("Name") + " " +
                       t.FieldAsString("Price"));
    // The key lookup is appended as the last entry, so comparing two results also checks that the
    // primary key still finds A4 after a rebuild.
    EXPECT_TRUE(t.FindKey({"A4"}));
    rows.push_back("found " + t.FieldAsString("Name"));
    return rows;
}

// A nullptr prompt is passed where no warning is checked. The wait bounds how long a held store is
// waited for: 200ms makes a held store fail with the busy error, while 5s outlasts a hold released
// after 150ms.
std::unique_ptr<Database> Open(const fs::path& folder, Prompt* prompt,
                               std::chrono::milliseconds wait = 2s,
                               Progress& progress = NoProgress()) {
    StoreAccess access;
    access.prompt = prompt;
    access.wait = wait;
    return Database::Open(folder, progress, access);
}

// Opens its own read-only connection and returns the first column of the first row, or -1 when the
// statement yields no row.
int64_t PragmaOf(const fs::path& store, const char* pragma) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (std::string("PRAGMA ") + pragma).c_str(), -1, &st, nullptr);
    const int64_t value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
}

// Writes through a plain SQLite connection, outside Database, so the store can be put in states
// Database itself would not leave, such as an unsealed user_version.
void RunSql(const fs::path& store, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(store.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The baseline is taken from a freshly built store, then one byte is flipped at each spot of the
// index and of the table in turn; every damaged open must return the same rows and warn once, and
// the open after it must be silent.
TEST(StoreDamage, AFlippedByteAnywhereIsFoundAndTheStoreBuiltAgainOnce) {
    TempFolder dir;
    WriteArticles(dir.Path());
    const fs::path store = dir.Path() / kStoreFileName;
    RecordingPrompt first;
    // The first open builds the store from the CSV files, and a fresh build must not warn.
    const std::vector<std::string> expected = Articles(*Open(dir.Path(), &first));
    EXPECT_TRUE(first.Silent());
    // Guards the baseline itself, so the loop cannot pass by comparing two equally wrong results.
    ASSERT_THAT(expected, ::testing::Contains("A1 Банан 0.0001"));

    // The spots are computed once, from the first store; each pass flips its byte in the store
    // that the previous pass rebuilt.
    for (const test::StoreSpot& spot : test::StoreSpots(store, "Catalog_NameIndex", "Catalog")) {
        SCOPED_TRACE(spot.part);
        test::FlipByte(store, spot.offset);
        RecordingPrompt prompt;
        EXPECT_EQ(Articles(*Open(dir.Path(), &prompt)), expected);
        // Exactly one warning, naming the store file in brackets.
        EXPECT_THAT(prompt.Texts(RecordingPrompt::Kind::Warning),
                    ElementsAre(AllOf(HasSubstr("[" + store.string() + "]"),
                                      HasSubstr("построено заново"))));
        RecordingPrompt next;
        EXPECT_EQ(Articles(*Open(dir.Path(), &next)), expected);
        // A second open after the rebuild must neither find damage nor repeat the warning.
        EXPECT_TRUE(next.Silent()) << "the new store is sound";
    }
}

TEST(StoreDamage, AStoreLeftUnsealedIsCheckedWholeAndSealedAgain) {
    TempFolder dir;
    WriteArticles(dir.Path());
    const fs::path store = dir.Path() / kStoreFileName;
    const std::vector<std::string> expected = Articles(*Open(dir.Path(), nullptr));
    // The seal value a finished open leaves in user_version; the re-sealed store must carry it
    // again.
    const int64_t sealed = PragmaOf(store, "user_version");

    // A write ended between its commit and its seal: nothing wrong, checked and sealed.
    RunSql(store, "PRAGMA user_version = 0");
    RecordingPrompt sound;
    EXPECT_EQ(Articles(*Open(dir.Path(), &sound)), expected);
    EXPECT_TRUE(sound.Silent());
    EXPECT_EQ(PragmaOf(store, "user_version"), sealed);

    // ... and an index key damaged while unsealed: the full check finds it.
    const auto spots = test::StoreSpots(store, "Catalog_NameIndex", "Catalog");
    // The byte is flipped first and the seal cleared after, so the store is both damaged and
    // unsealed when opened.
    test::FlipByte(store, spots[3].offset);
    RunSql(store, "PRAGMA user_version = 0");
    RecordingPrompt damaged;
    EXPECT_EQ(Articles(*Open(dir.Path(), &damaged)), expected);
    // The damage is found and the store rebuilt with one warning, and the rows still match the
    // baseline.
    EXPECT_EQ(damaged.Texts(RecordingPrompt::Kind::Warning).size(), 1u);
}

TEST(StoreDamage, CommittedWritesKeepTheSealAndTablesOnlyTheStoreHolds) {
    TempFolder dir;
    WriteArticles(dir.Path());
    {
        auto db = Open(dir.Path(), nullptr);
        Table& colors = db->OpenTable("COLORSET.DB");
        colors.Insert();  // a write of its own, outside a transaction
        colors.SetField("Color", "R");
        colors.Post();
        // OrderLst.DB has no file in the folder: it exists only in the store.
        Table& reg = db->CreateTable("OrderLst.DB");
        WriteTransaction tx(*db);
        reg.Insert();
        reg.SetField("No", "15");
        reg.Post();
        tx.Commit();
    }
    RecordingPrompt prompt;
    auto db = Open(dir.Path(), &prompt);
    EXPECT_TRUE(prompt.Silent()) << "written through the store: not taken for damage";
    // The row posted outside a transaction is still there after reopening, so no rebuild replaced
    // the store.
    EXPECT_TRUE(db->OpenTable("COLORSET.DB").Locate("Color", "R"));
    // Closes the store before its file is damaged below.
    db.reset();

    // Damaged rows of an imported table: the table the store made itself comes over.
    const fs::path store = dir.Path() / kStoreFileName;
    test::FlipByte(store, test::StoreSpots(store, "Catalog_NameIndex", "Catalog")[4].offset);
    db = Open(dir.Path(), &prompt);
    // The rebuild warns once, yet the store-only table keeps the row committed through the
    // transaction.
    EXPECT_EQ(prompt.Texts(RecordingPrompt::Kind::Warning).size(), 1u);
    EXPECT_TRUE(db->OpenTable("OrderLst.DB").Locate("No", "15"));
}

TEST(StoreDamage, AStoreThatCannotBeBuiltAgainNamesItsFileAndWhatToDo) {
    TempFolder dir;
    WriteArticles(dir.Path());
    const fs::path store = dir.Path() / kStoreFileName;
    // The returned Database is a temporary, so the store is built and closed again within this
    // statement.
    Open(dir.Path(), nullptr);
    // Byte 0 lies in the file header, so the file no longer reads as a store at all.
    test::FlipByte(store, 0);
    WriteCsv(dir.Path() / "COLORSET.csv", {"Color,Shade", "W,1"});  // the table went bad too
    // A single message must carry three things: the damaged store, the field Shade that makes the
    // rebuild fail, and the instruction naming the file to delete.
    EXPECT_THAT(test::ErrorText([&] { Open(dir.Path(), nullptr); }),
                AllOf(HasSubstr("Хранилище таблиц [" + store.string() + "] повреждено"),
                      HasSubstr("поле [Shade]"), HasSubstr("Удалите файл [" + store.string())));
}

// A second connection, as another program would hold the store.
struct Holder {
    // Open and exec results are returned unchecked; the destructor closes the connection, which
    // ends any transaction still open on it.
    explicit Holder(const fs::path& store) { sqlite3_open(store.c_str(), &db); }
    ~Holder() { sqlite3_close(db); }
    int Exec(const std::string& sql) {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3* db = nullptr;
};

// Keeps every status text, so the test can see that the wait was reported while it lasted.
struct WaitProgress : Progress {
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    std::vector<std::string> statuses;
};

TEST(StoreBusy, AHeldStoreIsWaitedForAndNeverReplaced) {
    TempFolder dir;
    WriteArticles(dir.Path());
    const fs::path store = dir.Path() / kStoreFileName;
    Open(dir.Path(), nullptr);
    // Replacing the store by writing a new file and renaming it would change the inode, so an
    // unchanged inode shows the file was kept.
    const auto inode = [&] {
        struct stat st {};
        ::stat(store.c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    const std::string busy =
        "Хранилище таблиц [" + store.string() + "]: хранилище занято другой программой";

    const struct {
        const char* name;
        const char* hold;  // what the other program is in the middle of
        bool stale;        // a table changed: the store would be built again
    } cases[] = {
        {"holding every lock", "BEGIN EXCLUSIVE", false},
        {"writing while the tables changed",
         "BEGIN IMMEDIATE; CREATE TABLE other_program (x); INSERT INTO other_program VALUES (1)",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Moving COLORSET.csv forward by a second makes the store stale; Open would rebuild it if
        // it could get the store. The change persists into the later cases and the final part.
        if (c.stale)
            fs::last_write_time(dir.Path() / "COLORSET.csv",
                                fs::last_write_time(dir.Path() / "COLORSET.csv") + 1s);
        Holder other(store);
        // BEGIN EXCLUSIVE holds every lock; BEGIN IMMEDIATE holds the write lock with an
        // uncommitted write pending.
        ASSERT_EQ(other.Exec(c.hold), SQLITE_OK);
        WaitProgress progress;
        RecordingPrompt prompt;
        EXPECT_THAT(test::ErrorText([&] { Open(dir.Path(), &prompt, 200ms, progress); }),
                    HasSubstr(busy));
        EXPECT_THAT(progress.statuses, ::testing::Contains(HasSubstr("занято другой программой")));
        EXPECT_TRUE(prompt.Silent()) << "not taken for damage";
        // The store file is the same one: it was neither replaced nor rebuilt.
        EXPECT_EQ(inode(), before);
        // A build that gave up must not leave its temporary file behind.
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            EXPECT_THAT(entry.path().string(), ::testing::Not(HasSubstr(".tmp")));
        // Releases the hold before the next case opens its own connection.
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    }
    // The other program's write is in the store the folder has.
    EXPECT_TRUE(Database::OpenStoreFile(store)->Core().HasStoredTable("other_program"));

    // Held for a moment only: waited for, then built again.
    Holder other(store);
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    // The store is still stale from the loop, so once this hold is released after 150ms, the 5s
    // wait ends and Open rebuilds it from the folder's files.
    std::thread release([&] {
        std::this_thread::sleep_for(150ms);
        other.Exec("COMMIT");
    });
    auto db = Open(dir.Path(), nullptr, 5s);
    // The thread uses the Holder, and a std::thread destroyed while still joinable calls
    // std::terminate.
    release.join();
    EXPECT_FALSE(db->Core().HasStoredTable("other_program")) << "built again";
}

TEST(StoreBusy, AStoreBuiltAnewWhileOpenRefusesWritesInsteadOfLosingThem) {
    TempFolder dir;
    WriteArticles(dir.Path());
    // This Database and its COLORSET table stay open across the rebuild below.
    auto open = Open(dir.Path(), nullptr);
    Table& colors = open->OpenTable("COLORSET.DB");
    fs::last_write_time(dir.Path() / "COLORSET.csv",
                        fs::last_write_time(dir.Path() / "COLORSET.csv") + 1s);
    Open(dir.Path(), nullptr);  // another program finds the store stale and builds it anew
    // The write through the old connection must fail with a message saying another program rebuilt
    // the store, rather than land in a file the folder no longer uses.
    EXPECT_THAT(test::ErrorText([&] {
                    WriteTransaction tx(*open);
                    colors.Insert();
                    colors.SetField("Color", "LOST");
                    colors.Post();
                    tx.Commit();
                }),
                HasSubstr("построено заново другой программой"));
}

// A process that has ended: its id names no live process any more.
pid_t EndedProcess() {
    const pid_t pid = ::fork();
    // _exit ends the child without running the test framework's atexit handlers or flushing its
    // streams.
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(StoreBuilds, TemporaryFilesOfKilledBuildsAreRemovedLiveOnesKept) {
    TempFolder dir;
    WriteArticles(dir.Path());
    const fs::path store = dir.Path() / kStoreFileName;
    // Temporary files of a build are named after the store, followed by ".tmp" and the builder's
    // process id.
    const auto temp = [&](long long pid) {
        return fs::path(store.string() + ".tmp" + std::to_string(pid));
    };
    const fs::path dead = temp(EndedProcess());
    // The parent of the test process is alive and the file is new, so it is kept.
    const fs::path live = temp(::getppid());
    // Process 1 is alive, but the file is two hours old, so it is removed anyway: age outweighs a
    // live id.
    const fs::path liveButOld = temp(1);
    // Ends in .tmp with a number but is not named after the store, so the sweep leaves it alone.
    const fs::path other = dir.Path() / "notes.tmp12";
    for (const fs::path& f : {dead, live, liveButOld, other}) test::WriteText(f, "x");
    fs::last_write_time(liveButOld, fs::file_time_type::clock::now() - 2h);

    // A build under way elsewhere holds its file locked: kept even when it looks stale.
    const fs::path locked = temp(EndedProcess());
    test::WriteText(locked, "x");
    // ready tells this process that the child holds the lock; done tells the child when to let it
    // go.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    // fcntl locks belong to a process, and a process never conflicts with its own locks, so
    // another process must hold the lock for the check to see it.
    const pid_t builder = ::fork();
    if (builder == 0) {
        const int fd = ::open(locked.c_str(), O_RDWR);
        struct flock lock {};
        // The zero-initialised l_start and l_len make the write lock cover the whole file.
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        ::fcntl(fd, F_SETLK, &lock);
        char c = 0;
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child holds the lock, so the sweep in Open always meets a locked file.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);

    // Opening the folder sweeps the temporary files before the checks below.
    Open(dir.Path(), nullptr);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(liveButOld));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(locked));
    EXPECT_TRUE(fs::exists(other));
    (void)!::write(done[1], &c, 1);
    ::waitpid(builder, nullptr, 0);
    // Closes both ends of both pipes, after the child has been reaped.
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

TEST(StoreErrors, SqliteFailuresReadInRussianAndNameTheFile) {
    TempFolder dir;
    WriteArticles(dir.Path());
    const fs::path store = dir.Path() / kStoreFileName;
    Open(dir.Path(), nullptr);
    const auto inStore = [&](const std::string& pragma) {
        return test::ErrorText([&] {
            DatabaseCore core(store);
            core.Exec(pragma);
            core.Exec("INSERT INTO COLORSET (Color, Name) VALUES ('N', '" +
                      std::string(100000, 'x') + "')");
        });
    };
    // 4096 bytes of text: the file exists and can be read, but it is not a SQLite database.
    const fs::path text = dir.Path() / "text.dvkstore";
    test::WriteText(text, std::string(4096, 'x'));
    const struct {
        const char* name;
        std::string message;
        const char* reason;
    } cases[] = {
        {"full", inStore("PRAGMA max_page_count = 1"), "недостаточно места на диске"},
        {"read-only", inStore("PRAGMA query_only = 1"), "только для чтения"},
        {"not a store", test::ErrorText([&] { Database::OpenStoreFile(text); }), "файл поврежден"},
        {"cannot open", test::ErrorText([&] { DatabaseCore core(dir.Path() / "no" / "x"); }),
         "не удалось открыть файл"},
    };
    // The messages were captured when the array was initialised; the loop only inspects them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(c.message, AllOf(HasSubstr("Хранилище таблиц ["), HasSubstr(c.reason)));
        // None of SQLite's own English wording may leak into the messages.
        EXPECT_THAT(c.message, ::testing::Not(::testing::ContainsRegex("database|disk|file is")));
    }
    EXPECT_THAT(cases[0].message, HasSubstr("[" + store.string() + "]"));
    EXPECT_THAT(cases[2].message, HasSubstr("[" + text.string() + "]"));
}

}  // namespace
}  // namespace dvk
