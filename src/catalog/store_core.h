#pragma once
// The SQLite side of the table store, shared by the tables of one Database, the queries and
// the store builder: the connection with the program's collations, prepared statements kept
// per SQL text, and the typed mapping between FieldValue and stored columns.
//
// Columns are declared with the field's type in their declared type ("TEXT(30)", "INT16",
// "DECIMAL(2)", "MONEY"...), so a store describes its own tables (StoredFields).
// Texts are stored NOT NULL ('' for no value) with the collation DVK_CP1251 (cp1251 byte
// order); other fields keep NULL for no value. Money is stored as 1/10000 units, dates as
// days since 30.12.1899, logicals as 0/1.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/field_value.h"
#include "catalog/schema.h"

namespace dvk {

// A prepared statement; Use() hands it out reset, with no bindings left from a previous use.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Use();
    void Bind(int index, const FieldValue& value);  // 1-based; Money binds its units
    void BindAll(const std::vector<FieldValue>& values, int first = 1);
    bool Step();  // true: a row is ready; false: done; throws on error
    void Run();   // steps to the end
    int64_t ColumnInt(int col) const { return sqlite3_column_int64(stmt_, col); }
    bool ColumnIsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
    std::string ColumnText(int col) const;
    // The column read as a field of that type (NULL gives no value; texts give "").
    FieldValue ColumnAs(int col, FieldType type) const;
    const std::string& Sql() const { return sql_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
};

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

// "\"Name\"": an identifier quoted for SQL (names come from the schema, never from values).
std::string QuoteName(const std::string& name);
// The column declaration of a field: "\"Name\" TEXT(30) NOT NULL DEFAULT '' COLLATE DVK_CP1251".
std::string ColumnDecl(const FieldDef& field);
// The declared type read back ("TEXT(30)" -> Text, 30); false for a type this store never writes.
[[nodiscard]] bool ParseDeclType(const std::string& decl, FieldDef& field);
// CREATE TABLE and CREATE INDEX statements of a table (primary key as a unique index).
std::vector<std::string> CreateTableSql(const TableDef& def, const std::vector<FieldDef>& fields);

// Converts a value to what a field of that type stores: texts cut to the field's width and
// checked for a cp1251 form, integers checked against their range, decimals rounded to their
// digits, '' and no value to no value for non-text fields. Throws dvk::Error with a message
// that names the value (callers add the table and the field).
FieldValue NormalizeForField(const FieldDef& field, const FieldValue& value);

}  // namespace dvk
