#pragma once
// How the fields of the schema are stored as SQLite columns.
//
// Columns are declared with the field's type in their declared type ("TEXT(30)", "INT16",
// "DECIMAL(2)", "MONEY"...), so a store describes its own tables (DatabaseCore::StoredFields).
// Texts are stored NOT NULL ('' for no value) with the collation DVK_CP1251 (cp1251 byte
// order); other fields keep NULL for no value. Money is stored as 1/10000 units, dates as
// days since 30.12.1899, logicals as 0/1.
#include <string>
#include <vector>

#include "catalog/store/field_value.h"
#include "catalog/store/schema.h"

namespace dvk {

// "\"Name\"": an identifier quoted for SQL (names come from the schema, never from values).
std::string QuoteName(const std::string& name);
// "\"A\", \"B\"...": the quoted names of the fields, in order.
std::string ColumnList(const std::vector<FieldDef>& fields);
// The column declaration of a field: "\"Name\" TEXT(30) NOT NULL DEFAULT '' COLLATE DVK_CP1251".
std::string ColumnDecl(const FieldDef& field);
// The declared type read back ("TEXT(30)" -> Text, 30); false for a type this store never writes.
[[nodiscard]] bool ParseDeclType(const std::string& decl, FieldDef& field);
// CREATE TABLE and CREATE INDEX statements of a table (primary key as a unique index).
std::vector<std::string> CreateTableSql(const TableDef& def, const std::vector<FieldDef>& fields);

// Converts a value to what a field of that type stores: texts cut to the field's width and
// checked for a cp1251 form, integers and money checked against their range, decimals rounded
// to their digits, NaN and infinities refused, '' and no value to no value for non-text fields.
// Throws dvk::Error with a message that names the value (callers add the table and the field).
FieldValue NormalizeForField(const FieldDef& field, const FieldValue& value);

}  // namespace dvk
