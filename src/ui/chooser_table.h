#pragma once
// How the catalog choosers read the shared table they show. The rows are read into the
// grid's model under the chooser's filter and order, and the table gets its own filter and
// index back at once: a chooser never leaves a shared table filtered, not even while open.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dvk {

class Database;
class Table;
class TextGridModel;
struct TableDef;

struct RowQuery {
    std::string Filter;  // filter grammar; "" shows every row
    std::string Index;   // Table::SetIndex name; "" key order
    std::vector<std::string> Fields;
    std::string KeyField;
};

// The rows of table that query shows, in its order, into model (fields as columns, the key
// field as each row's key). A bad filter raises dvk::Error and leaves model as it was.
void LoadRows(Database& db, Table& table, const RowQuery& query, TextGridModel& model);

// The index that orders rows by field first: "" for the primary key, the name of a secondary
// index, nothing when no index starts with it.
[[nodiscard]] std::optional<std::string> IndexSortingBy(const TableDef& def,
                                                        std::string_view field);

}  // namespace dvk
