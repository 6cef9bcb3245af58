#include "catalog/store/read_transaction.h"

#include <sqlite3.h>

#include "catalog/store/database.h"
#include "catalog/store/database_core.h"

namespace dvk {

ReadTransaction::ReadTransaction(Database& db) : db_(db) {
    sqlite3* handle = db_.Core().db;
    if (sqlite3_get_autocommit(handle) == 0) return;
    owned_ = sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!owned_) return;
    // Reading the version starts the transaction's snapshot; a change by another connection
    // since the previous transaction makes the tables forget what they kept. A store that
    // cannot be read (locked too long) ends the transaction again and raises.
    DatabaseCore& core = db_.Core();
    int64_t version = -1;
    try {
        Statement& st = core.Prepare("PRAGMA data_version");
        version = st.Step() ? st.ColumnInt(0) : -1;
        st.Use();
    } catch (...) {
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        owned_ = false;
        throw;
    }
    if (version != core.dataVersion || version < 0) {
        core.dataVersion = version;
        ++core.snapshot;
    }
    core.keepReads = true;
}

ReadTransaction::~ReadTransaction() {
    if (!owned_) return;
    db_.Core().keepReads = false;
    sqlite3* handle = db_.Core().db;
    if (sqlite3_get_autocommit(handle) != 0) return;
    if (sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace dvk
