#include "catalog/store/write_transaction.h"

#include <sqlite3.h>

#include "catalog/store/database.h"
#include "catalog/store/database_core.h"
#include "catalog/store/schema.h"
#include "common/error.h"

namespace dvk {

WriteTransaction::WriteTransaction(Database& db) : db_(db) {
    if (sqlite3_get_autocommit(db_.Core().db) == 0)
        throw Error("Хранилище таблиц [" + db_.StoreFile().string() +
                    "]: операция уже выполняется");
    db_.Core().Exec("BEGIN IMMEDIATE");
    open_ = true;
}

WriteTransaction::~WriteTransaction() {
    if (open_) Rollback();
}

void WriteTransaction::Commit() {
    if (!open_) return;
    try {
        db_.Core().Exec("COMMIT");
    } catch (...) {
        Rollback();
        throw;
    }
    open_ = false;
}

void WriteTransaction::Rollback() noexcept {
    open_ = false;
    DatabaseCore& core = db_.Core();
    if (sqlite3_get_autocommit(core.db) == 0)
        sqlite3_exec(core.db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Rows and row lists the tables keep were read inside the undone transaction.
    for (const TableDef& def : AllTableDefs()) ++core.Generation(def.BaseName());
}

}  // namespace dvk
