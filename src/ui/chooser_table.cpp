/*
 * Reads a shared table's rows into a TextGridModel under a temporary filter and index, inside a
 * read transaction. A local guard captures the table's earlier filter and index and restores them
 * when LoadRows exits, whether it returns or throws. IndexSortingBy maps a field to the index
 * whose first field it is.
 */
#include "ui/chooser_table.h"

#include "app/text_grid_model.h"
#include "catalog/store/read_transaction.h"
#include "catalog/store/table.h"
#include "common/text.h"

namespace dvk {
namespace {

// Puts a table's filter and index back on every way out.
class TableStateGuard {
public:
    explicit TableStateGuard(Table& table)
        : table_(table),
          filtered_(table.Filtered()),
          filter_(table.Filter()),
          index_(table.IndexName()) {}
    ~TableStateGuard() {
        // The index is restored before the filter. Exceptions are swallowed because a destructor
        // that throws during stack unwinding ends the program.
        try {
            if (table_.IndexName() != index_) table_.SetIndex(index_);
            if (filtered_)
                table_.SetFilter(filter_);
            else if (table_.Filtered())
                table_.ClearFilter();
        } catch (...) {
            // Both were in force before; nothing sensible is left to do with a failure here.
        }
    }
    TableStateGuard(const TableStateGuard&) = delete;
    TableStateGuard& operator=(const TableStateGuard&) = delete;

private:
    Table& table_;
    bool filtered_;
    std::string filter_;
    std::string index_;
};

}  // namespace

void LoadRows(Database& db, Table& table, const RowQuery& query, TextGridModel& model) {
    // The guard is declared before the transaction, so it is destroyed after it: the table's state
    // is restored once the read transaction has ended.
    TableStateGuard guard(table);
    ReadTransaction read(db);
    if (table.IndexName() != query.Index) table.SetIndex(query.Index);
    if (!query.Filter.empty())
        table.SetFilter(query.Filter);
    else if (table.Filtered())
        table.ClearFilter();
    // Rows and keys are collected separately and handed to the model only at the end, so a failure
    // partway through leaves the model unchanged.
    std::vector<QStringList> rows;
    QStringList keys;
    for (bool ok = table.First(); ok; ok = table.Next()) {
        QStringList cells;
        for (const auto& field : query.Fields)
            cells << QString::fromStdString(table.FieldAsString(field));
        rows.push_back(std::move(cells));
        keys << QString::fromStdString(table.FieldAsString(query.KeyField));
    }
    model.SetRows(std::move(rows), std::move(keys));
}

std::optional<std::string> IndexSortingBy(const TableDef& def, std::string_view field) {
    // The primary key takes precedence over a secondary index that starts with the same field.
    // Field names are compared without regard to case.
    if (!def.Key.empty() && SameTextCI(def.Key.front(), field)) return std::string();
    for (const auto& index : def.Indexes)
        if (!index.Fields.empty() && SameTextCI(index.Fields.front(), field)) return index.Name;
    return std::nullopt;
}

}  // namespace dvk
