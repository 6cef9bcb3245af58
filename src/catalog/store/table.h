#pragma once
// Table: a cursor-like object over one stored table or view of a Database (database.h), which
// opens it and shares it.
//
// A Table has a current row. First/Next/Locate/FindKey move it; Eof() is true when there is
// none (an empty result, or Next past the last row). Rows come in primary-key order, tables
// without a key in file order, unless SetIndex chose a secondary index. Field reads of a
// position without a row give "no value" (empty text, 0). Reading a field the table lacks
// raises dvk::Error "Поле [<field>] не найдено в таблице [<table>]".
//
// Text comparisons (filters, Locate, FindKey) are exact and case-sensitive and order texts by
// their cp1251 bytes; indexes declared case-insensitive order upper-cased texts (Cyrillic too).
//
// Inside a ReadTransaction (read_transaction.h) a table keeps the rows it read and the answers
// of its lookups (row_cache.h); wide tables read their rows in part (row_columns.h).
//
// Every failure raises dvk::Error with a Russian message naming the table.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/store/field_value.h"
#include "catalog/store/row_cache.h"
#include "catalog/store/row_reader.h"
#include "catalog/store/schema.h"

namespace dvk {

class DatabaseCore;  // the SQLite connection and its prepared statements (database_core.h)
struct TableCursor;  // position, filter, edit buffer, what is kept of reads (table.cpp)
struct LocatePlan;   // what a Locate on the same fields finds once (table.cpp)

class Table : public RowReader {
public:
    ~Table() override;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& Name() const { return tableName_; }  // "FrnSet.DB" or "T_FalzList"
    const TableDef& Def() const { return *def_; }
    bool IsView() const;

    // Navigation. Each returns whether a row is current afterwards.
    bool First();
    bool Next();
    bool Last();
    bool Prior();
    bool Eof() const;
    // Visible rows: the permanent filter of a view and the current filter applied.
    long long RecordCount();
    bool IsEmpty() { return RecordCount() == 0; }

    // The first visible row (in the current order) whose fields equal the values, exactly and
    // case-sensitively; fields as "ID" or "ID;Side". Found: it becomes the current row.
    // Not found: false, the current row stays. A text value '' matches an empty field and a
    // number 0 matches a numeric field without value.
    [[nodiscard]] bool Locate(std::string_view fields, const std::vector<FieldValue>& values);
    [[nodiscard]] bool Locate(std::string_view field, const FieldValue& value);
    // Locate on the primary key (all its fields, or its leading fields); a table without a
    // key raises an error.
    [[nodiscard]] bool FindKey(const std::vector<FieldValue>& keyValues);

    // Restricts the visible rows (filter.h grammar) and moves to the first of them. A new
    // text replaces the previous filter. A malformed text, an unknown field or a text compared
    // with a number raises dvk::Error and leaves the previous filter in force.
    void SetFilter(std::string_view text);
    // Clears the text, switches filtering off (the whole table, or the whole view, is visible
    // again) and moves to the first row.
    void ClearFilter();
    const std::string& Filter() const;
    bool Filtered() const;

    // Orders the rows by a secondary index of the schema ("NameIndex"); "" restores key
    // order (file order without a key). Moves to the first row.
    void SetIndex(std::string_view indexName);
    const std::string& IndexName() const;

    // Editing, as the registry and the maintenance dialogs use it. Edit puts the current row
    // into the edit buffer; Insert starts a new row with every field without value. While
    // editing, reads see the buffer. SetField converts the value to the field's type and cuts
    // a text to the field's width; a text without a cp1251 form is refused. Post writes the
    // buffer (an AutoInc field without value gets the table's largest value + 1) and makes the
    // written row current; a row a unique index already holds is refused (UniqueKeyError) and
    // editing goes on. Cancel drops the buffer. Views cannot be edited.
    void Edit();
    void Insert();
    void SetField(std::string_view name, const FieldValue& value);
    void Post();
    void Cancel();
    bool Editing() const;
    // While a row is edited (Edit), the row as the store held it when editing began; empty
    // otherwise. Finds the row again where it came from (write_back.h).
    const std::vector<FieldValue>& RowBeforeEdit() const;
    // Deletes the current row; the next row (or the new last one) becomes current.
    void Delete();
    // Deletes every row of the table, whatever the filter.
    void Empty();

private:
    friend class Database;
    Table(DatabaseCore& core, const TableDef& def, std::string name, std::vector<FieldDef> fields,
          std::string viewFilter);
    // Makes the row current (no row when it is gone); answer: the kept answer rowid came from.
    void Load(int64_t rowid, RowCache::Answer* answer = nullptr);
    void ReadWhole(size_t index) const override;
    void Settle() const override;
    // The current row: a kept one, in place; the table's own (read outside a transaction, or
    // the edit buffer); none.
    void ShowKept(std::shared_ptr<const RowCache::Row> row, int64_t rowid);
    void ShowOwn() const;
    void ShowNone();
    bool ShownInPart() const;  // a kept row read in part
    LocatePlan& PlanLocate(std::string_view fields, size_t valueCount);
    // The index-th visible row, or no row past the end.
    bool ShowListed(size_t index, RowCache::Answer* answer = nullptr);
    void EnsurePosition();  // finds the current row in the list of visible rows
    void RequireBrowse() const;
    void RequireEditable() const;

    DatabaseCore& core_;
    const TableDef* def_;
    std::unique_ptr<TableCursor> cur_;
};

}  // namespace dvk
