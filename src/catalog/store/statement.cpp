/*
 * Wraps one SQLite prepared statement, used many times. It is prepared once with the persistent
 * flag, bound with FieldValues in their stored form, stepped, and read back column by column as
 * FieldValues of a schema field type. The used_ flag records whether the statement was bound or
 * stepped since its last reset, so Use() resets it and clears its bindings only when something is
 * left to undo. Failures to prepare, bind or step become dvk::Error, StoreError or UniqueKeyError.
 * A failed step resets the statement before throwing, so the cached statement can be handed out
 * again.
 */
#include "catalog/store/statement.h"

#include <cmath>

#include "catalog/store/store_error.h"
#include "common/error.h"

namespace dvk {

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db), sql_(sql) {
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc == SQLITE_ERROR)  // a fault of the query itself, not of the file
        throw Error(std::string("Ошибка запроса к хранилищу таблиц: ") + sqlite3_errmsg(db) +
                    "\r\nSQL: " + sql);
    // Other codes, such as busy, damaged or out of memory, are faults of the store file and are
    // reported through LastStoreError with the file's name.
    if (rc != SQLITE_OK) throw LastStoreError(db, rc);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Use() {
    if (!used_) return *this;  // nothing to undo
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    used_ = false;
    return *this;
}

void Statement::Bind(int index, const FieldValue& v) {
    // This is set before binding, so that even a failing bind makes the next Use() clear the
    // partial bindings.
    used_ = true;
    int rc = SQLITE_OK;
    switch (v.GetKind()) {
        case FieldValue::Kind::Null:
            rc = sqlite3_bind_null(stmt_, index);
            break;
        case FieldValue::Kind::Integer:
        case FieldValue::Kind::Logical:
            rc = sqlite3_bind_int64(stmt_, index, v.AsInteger());
            break;
        case FieldValue::Kind::Money:
            // Money binds its whole 1/10000 units, so 12.5 binds as 125000 and reads back exactly
            // through Money::FromUnits.
            rc = sqlite3_bind_int64(stmt_, index, v.AsMoney().Units());
            break;
        case FieldValue::Kind::Float:
        case FieldValue::Kind::Date:
            // Dates bind as their day count as a double: 31.12.1899 binds as 1.0.
            rc = sqlite3_bind_double(stmt_, index, v.AsFloat());
            break;
        case FieldValue::Kind::Text: {
            // An empty text binds as '' (a null pointer would bind NULL).
            const std::string_view s = v.Text();
            // With inPlace_, SQLite keeps a pointer into the caller's text. With SQLITE_TRANSIENT
            // it takes its own copy, so the value may be destroyed once Bind returns.
            rc = sqlite3_bind_text(stmt_, index, s.empty() ? "" : s.data(),
                                   static_cast<int>(s.size()),
                                   inPlace_ ? SQLITE_STATIC : SQLITE_TRANSIENT);
            break;
        }
    }
    if (rc != SQLITE_OK) throw LastStoreError(db_, rc);
}

// inPlace_ holds for this one call only, so later Bind calls copy again.
void Statement::BindInPlace(int index, const FieldValue& value) {
    inPlace_ = true;
    Bind(index, value);
    inPlace_ = false;
}

void Statement::BindAll(const std::vector<FieldValue>& values, int first) {
    for (size_t i = 0; i < values.size(); ++i) Bind(first + static_cast<int>(i), values[i]);
}

void Statement::BindAllInPlace(const std::vector<FieldValue>& values) {
    inPlace_ = true;
    BindAll(values);
    inPlace_ = false;
}

bool Statement::Step() {
    used_ = true;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The extended code and the error are captured before sqlite3_reset returns the statement to
    // its start for the next use.
    const int extended = sqlite3_extended_errcode(db_);
    StoreError error = LastStoreError(db_, rc);
    sqlite3_reset(stmt_);
    // A duplicate in any unique index, the primary key index included, becomes UniqueKeyError, so
    // callers can tell it from other failures.
    if (extended == SQLITE_CONSTRAINT_UNIQUE) throw UniqueKeyError("Нарушение уникальности ключа");
    throw error;
}

void Statement::Run() {
    while (Step()) {
    }
}

std::string Statement::ColumnText(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    // NULL reads as an empty string. The byte count is asked for after sqlite3_column_text, so it
    // matches the converted text.
    return p ? std::string(p, sqlite3_column_bytes(stmt_, col)) : std::string();
}

double Statement::ColumnFinite(int col) const {
    const double v = sqlite3_column_double(stmt_, col);
    // The importer never stores one; a store written by other hands must not spread it.
    if (!std::isfinite(v)) throw Error("Недопустимое число в хранилище таблиц: " + ColumnText(col));
    return v;
}

FieldValue Statement::ColumnAs(int col, FieldType type) const {
    // Text is read before the NULL check, so a NULL text gives "".
    if (type == FieldType::Text) return FieldValue(ColumnText(col));
    if (ColumnIsNull(col)) return FieldValue();
    switch (type) {
        case FieldType::Int16:
        case FieldType::Int32:
        case FieldType::AutoInc:
            // Integers come back as 64-bit values; the Int16 and Int32 ranges are enforced on
            // writing by NormalizeForField, not here.
            return FieldValue(static_cast<long long>(ColumnInt(col)));
        case FieldType::Decimal:
            return FieldValue(ColumnFinite(col));
        case FieldType::Money:
            return FieldValue(Money::FromUnits(ColumnInt(col)));
        case FieldType::Date:
            return FieldValue(DateTime{ColumnFinite(col)});
        case FieldType::Logical:
            // Any nonzero integer reads as true.
            return FieldValue(ColumnInt(col) != 0);
        case FieldType::Text:
            break;
    }
    return FieldValue();
}

}  // namespace dvk
