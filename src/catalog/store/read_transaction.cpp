#include "catalog/store/read_transaction.h"

#include "catalog/store/database.h"
#include "catalog/store/database_core.h"

namespace dvk {

ReadTransaction::ReadTransaction(Database& db) : db_(db) {
    DatabaseCore& core = db_.Core();
    if (core.InTransaction()) return;
    owned_ = core.TryExec("BEGIN");
    if (!owned_) return;
    // Reading the version starts the transaction's snapshot; a change by another connection
    // since the previous transaction makes the tables forget what they kept. A store that
    // cannot be read (locked too long) ends the transaction again and raises.
    int64_t version = -1;
    try {
        Statement& st = core.Prepare("PRAGMA data_version");
        version = st.Step() ? st.ColumnInt(0) : -1;
        st.Use();
    } catch (...) {
        core.TryExec("ROLLBACK");
        owned_ = false;
        throw;
    }
    core.BeginKeepingReads(version);
}

ReadTransaction::~ReadTransaction() {
    if (!owned_) return;
    DatabaseCore& core = db_.Core();
    core.EndKeepingReads();
    if (!core.InTransaction()) return;
    if (!core.TryExec("COMMIT")) core.TryExec("ROLLBACK");
}

}  // namespace dvk
