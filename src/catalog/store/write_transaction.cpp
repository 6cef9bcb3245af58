/*
 * Wraps one write transaction on a Database's core: the constructor begins it, Commit ends it, and
 * the destructor rolls back anything not committed.
 */
#include "catalog/store/write_transaction.h"

#include "catalog/store/database.h"
#include "catalog/store/database_core.h"
#include "common/error.h"

namespace dvk {

WriteTransaction::WriteTransaction(Database& db) : db_(db) {
    if (db_.Core().InTransaction())
        throw Error("Хранилище таблиц [" + db_.StoreFile().string() +
                    "]: операция уже выполняется");
    db_.Core().BeginWrite();
    open_ = true;
}

WriteTransaction::~WriteTransaction() {
    if (open_) Rollback();
}

void WriteTransaction::Commit() {
    if (!open_) return;
    try {
        db_.Core().CommitWrite();
    } catch (...) {
        Rollback();
        throw;
    }
    open_ = false;
}

void WriteTransaction::Rollback() noexcept {
    open_ = false;
    DatabaseCore& core = db_.Core();
    // Issues ROLLBACK only while the connection is still inside a transaction; the tables are told
    // of the undo either way.
    if (core.InTransaction()) core.TryExec("ROLLBACK");
    // Rows and row lists the tables keep were read inside the undone transaction.
    core.WritesUndone();
}

}  // namespace dvk
