#pragma once
// DatabaseCore: the SQLite side of the table store, shared by the tables of one Database, the
// queries and the store builder: the connection with the program's collations (DVK_CP1251
// orders texts by their cp1251 bytes, DVK_CI upper-cased, Cyrillic too) and the prepared
// statements kept per SQL text. How fields are stored as columns: stored_columns.h.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/store/schema.h"
#include "catalog/store/statement.h"

namespace dvk {

struct DatabaseCore {
    explicit DatabaseCore(const std::filesystem::path& file, bool create = false);
    ~DatabaseCore();
    DatabaseCore(const DatabaseCore&) = delete;
    DatabaseCore& operator=(const DatabaseCore&) = delete;

    void Exec(const std::string& sql);
    // The cached statement for this SQL text, reset and ready for binding.
    Statement& Prepare(const std::string& sql);
    // SQLite's message of the last failure, for error texts.
    std::string LastError() const;

    bool HasStoredTable(const std::string& baseName);
    // The fields of a stored table as its columns declare them, in column order.
    std::vector<FieldDef> StoredFields(const std::string& baseName);

    // Bumped by every write to a table, so cursors over it know their row lists are stale.
    uint64_t& Generation(const std::string& baseName) { return generations_[baseName]; }
    // Bumped when a ReadTransaction finds that another connection changed the store since the
    // previous one (SQLite's data_version): what tables kept from earlier transactions is then
    // dropped (read_transaction.h, table.cpp).
    uint64_t snapshot = 0;
    int64_t dataVersion = -1;
    // True while a ReadTransaction is open: only then do tables keep what they read (a write
    // transaction reads whatever the store holds when it begins).
    bool keepReads = false;

    sqlite3* db = nullptr;
    std::filesystem::path file;

private:
    std::unordered_map<std::string, std::unique_ptr<Statement>> statements_;
    std::unordered_map<std::string, uint64_t> generations_;
};

}  // namespace dvk
