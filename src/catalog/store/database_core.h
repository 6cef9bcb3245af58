#pragma once
// DatabaseCore: the SQLite side of the table store, shared by the tables of one Database, the
// queries and the store builder: the connection with the program's collations (DVK_CP1251
// orders texts by their cp1251 bytes, DVK_CI upper-cased, Cyrillic too) and the prepared
// statements kept per SQL text. How fields are stored as columns: stored_columns.h.
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/store/schema.h"
#include "catalog/store/statement.h"
#include "catalog/store/store_error.h"
#include "common/progress.h"

namespace dvk {

class DatabaseCore {
public:
    // Opens the file (read-only when it cannot be written). Failures raise StoreError.
    explicit DatabaseCore(const std::filesystem::path& file, bool create = false,
                          std::chrono::milliseconds wait = kDefaultStoreWait);
    ~DatabaseCore();
    DatabaseCore(const DatabaseCore&) = delete;
    DatabaseCore& operator=(const DatabaseCore&) = delete;

    const std::filesystem::path& File() const { return file_; }
    // The connection, for what this class does not wrap (the benchmark loads a store into
    // memory through it).
    sqlite3* Handle() const { return db_; }

    void Exec(const std::string& sql);
    // Runs sql; a failure gives false instead of raising (ending a transaction on every way out).
    bool TryExec(const std::string& sql);
    // The cached statement for this SQL text, reset and ready for binding.
    Statement& Prepare(const std::string& sql);
    // SQLite's message of the last failure, for error texts.
    std::string LastError() const;
    bool InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
    // A write transaction: BeginWrite takes the store's write lock (waiting as above) and
    // marks the store unsealed; CommitWrite commits and seals it again (store_seal.h).
    // BeginWrite refuses (dvk::Error) when another program has built the store anew since
    // this connection opened it: the writes would go into the replaced, deleted file.
    void BeginWrite();
    void CommitWrite();
    // While another connection holds the store, the wait is shown here ("Ожидание ...", the
    // time waited of the time allowed), and cancelling it ends the wait; nullptr: not shown.
    // The caller keeps progress alive while it is set.
    void ShowWaitOn(Progress* progress) { waiter_.progress = progress; }
    int64_t LastInsertRowid() const;

    bool HasStoredTable(const std::string& baseName);
    // The fields of a stored table as its columns declare them, in column order.
    std::vector<FieldDef> StoredFields(const std::string& baseName);

    // What tables keep of their reads (row_cache.h) holds for one state of a stored table:
    // its write generation and the store's snapshot.
    //
    // The write generation of a stored table changes with every write to it through this
    // connection and with every undone write transaction. The reference stays valid as long as
    // the core, so a table finds its counter once.
    const uint64_t& WriteGeneration(const std::string& baseName) { return generations_[baseName]; }
    // A write outside a write transaction was committed on its own: the store is sealed again.
    void TableWritten(const std::string& baseName);
    void WritesUndone();  // every table's generation changes
    // The snapshot changes when the store may have changed under this connection: a
    // ReadTransaction found another connection's change, or ForgetKeptReads was called.
    uint64_t Snapshot() const { return snapshot_; }
    void ForgetKeptReads() { ++snapshot_; }
    // A ReadTransaction began, and the store's data_version (-1 when unknown) is dataVersion:
    // from now on tables keep what they read; a version other than the previous transaction's
    // starts a new snapshot. EndKeepingReads when the transaction ends.
    void BeginKeepingReads(int64_t dataVersion);
    void EndKeepingReads() { keepReads_ = false; }
    // Whether tables may keep and reuse what they read now: only while a ReadTransaction is
    // open (a write transaction reads whatever the store holds when it begins).
    bool KeepsReads() const { return keepReads_ && InTransaction(); }

    struct Waiter {
        std::filesystem::path file;
        std::chrono::milliseconds limit;
        Progress* progress = nullptr;
        std::chrono::steady_clock::time_point start;
    };

private:
    void SealAfterCommit();

    sqlite3* db_ = nullptr;
    Waiter waiter_;
    std::filesystem::path file_;
    std::pair<uint64_t, uint64_t> identity_{};  // the file's device and inode when opened
    std::unordered_map<std::string, std::unique_ptr<Statement>> statements_;
    std::unordered_map<std::string, uint64_t> generations_;
    uint64_t snapshot_ = 0;
    int64_t dataVersion_ = -1;
    bool keepReads_ = false;
};

}  // namespace dvk
