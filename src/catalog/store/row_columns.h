#pragma once
// RowColumns: the columns a Table reads its rows with, and the statements that read a row by
// its rowid. A table of at most kWideTable fields reads every field. A wider one (the article
// catalog, the complect rules) has most of its columns never read by a lookup, and reading them
// is most of the cost of a row: inside read transactions it reads the fields read from it so
// far, its key at first and every field once it was asked for (Want). Outside transactions rows
// are read whole (WholeRow), so that a row is never completed from another state of the store.
//
// The statements are DatabaseCore's, which keeps them as long as the table lives; each is found
// by its text once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/store/row_cache.h"
#include "catalog/store/schema.h"

namespace dvk {

class DatabaseCore;
class Statement;

class RowColumns {
public:
    static constexpr size_t kWideTable = 32;  // more fields than this: rows read in part

    // fields: the table's fields, in stored order; they must outlive this object.
    RowColumns(const TableDef& def, const std::vector<FieldDef>& fields);

    // "SELECT rowid, <columns> FROM <table> WHERE rowid = ?"
    Statement& SelectRow(DatabaseCore& core);
    // "SELECT <every column> FROM <table> WHERE rowid = ?"
    Statement& WholeRow(DatabaseCore& core);
    // "SELECT rowid, <columns> FROM <table> WHERE rowid = (<lookup>)": a lookup of one rowid
    // and its row in one statement. The lookup stays a subquery: asked for the columns itself,
    // SQLite may plan it differently, and slower.
    Statement& WithRow(DatabaseCore& core, const std::string& lookup);

    // The row of SelectRow or WithRow, whose columns start at firstColumn.
    RowCache::Row Read(const Statement& st, int firstColumn) const;
    // Every field of the row of WholeRow.
    std::vector<FieldValue> ReadWholeRow(const Statement& st) const;

    // The field of that index is read with every row from now on (an index past the fields,
    // or of a table read whole, changes nothing).
    void Want(size_t index);

    // ", <column>, <column>..." of the fields rows are read with now (for a query that reads
    // rows itself, whose columns start at 1), and a number that changes whenever they do.
    const std::string& Columns() const { return columns_; }
    uint64_t Generation() const { return generation_; }

private:
    void SetColumns();

    const std::vector<FieldDef>& fields_;
    std::string table_;  // the stored table's quoted name
    // Per field whether rows are read with it; empty: every field is.
    std::vector<char> wanted_;
    std::string columns_;  // ", <column>, <column>..." of the wanted fields
    uint64_t generation_ = 0;
    std::string selectRow_;  // the texts of SelectRow and WholeRow
    std::string wholeRow_;
    Statement* selectRowStatement_ = nullptr;
    Statement* wholeRowStatement_ = nullptr;
    std::unordered_map<std::string, Statement*> withRow_;  // by the lookup's text
};

}  // namespace dvk
