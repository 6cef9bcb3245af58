#pragma once
// Statement: one prepared SQLite statement of the table store, kept by DatabaseCore per SQL
// text and used again for every lookup of the same shape; Use() hands it out reset, with no
// bindings left from a previous use. Values are bound and read in the stored form of
// stored_columns.h. A failing step raises dvk::Error with SQLite's message (UniqueKeyError
// "Нарушение уникальности ключа" for a duplicate key).
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/store/field_value.h"
#include "catalog/store/schema.h"

namespace dvk {

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Use();
    void Bind(int index, const FieldValue& value);  // 1-based; Money binds its units
    // Bind without copying a text: value must stay unchanged until the next Use().
    void BindInPlace(int index, const FieldValue& value);
    void BindAll(const std::vector<FieldValue>& values, int first = 1);
    // BindAll without copying texts: values must stay unchanged until the next Use().
    void BindAllInPlace(const std::vector<FieldValue>& values);
    bool Step();  // true: a row is ready; false: done; throws on error
    void Run();   // steps to the end
    int64_t ColumnInt(int col) const { return sqlite3_column_int64(stmt_, col); }
    bool ColumnIsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
    std::string ColumnText(int col) const;
    // The column read as a field of that type (NULL gives no value; texts give ""). A NaN or
    // an infinity in a number or date column throws dvk::Error.
    FieldValue ColumnAs(int col, FieldType type) const;
    const std::string& Sql() const { return sql_; }

private:
    double ColumnFinite(int col) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
    bool used_ = false;     // bound or stepped since the last reset
    bool inPlace_ = false;  // texts are bound without a copy
};

}  // namespace dvk
