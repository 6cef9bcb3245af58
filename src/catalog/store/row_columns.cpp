/*
 * Builds once the SQL texts a Table reads rows by rowid with, and for a wide table tracks which
 * fields rows are read with: the key fields at first, more as Want marks them. Each change of that
 * set rebuilds the column list, forgets the row statements built from it and bumps the generation,
 * so SQL built from Columns() can be seen to be stale. Read maps a result's columns back to field
 * positions and leaves unread fields empty.
 */
#include "catalog/store/row_columns.h"

#include "catalog/store/database_core.h"
#include "catalog/store/filter_sql.h"  // FindFieldIn
#include "catalog/store/stored_columns.h"

namespace dvk {

RowColumns::RowColumns(const TableDef& def, const std::vector<FieldDef>& fields)
    : fields_(fields), table_(QuoteName(def.BaseName())) {
    // The whole-row text lists every field and never changes, so WholeRow's statement stays valid
    // across Want.
    wholeRow_ = "SELECT " + ColumnList(fields_) + " FROM " + table_ + " WHERE rowid = ?";
    // A table of 32 fields or fewer keeps wanted_ empty, meaning every field is read, and Want
    // then changes nothing.
    if (fields_.size() > kWideTable) {
        wanted_.assign(fields_.size(), 0);
        for (const std::string& key : def.Key)
            if (const FieldDef* f = FindFieldIn(fields_, key))
                wanted_[static_cast<size_t>(f - fields_.data())] = 1;
    }
    SetColumns();
}

void RowColumns::SetColumns() {
    columns_.clear();
    for (size_t i = 0; i < fields_.size(); ++i)
        if (wanted_.empty() || wanted_[i]) columns_ += ", " + QuoteName(fields_[i].Name);
    selectRow_ = "SELECT rowid" + columns_ + " FROM " + table_ + " WHERE rowid = ?";
    selectRowStatement_ = nullptr;
    // The WithRow statements carry the old column list and are forgotten; the statement objects
    // themselves stay with DatabaseCore.
    withRow_.clear();
    ++generation_;
}

void RowColumns::Want(size_t index) {
    if (index >= wanted_.size() || wanted_[index]) return;
    wanted_[index] = 1;
    SetColumns();
}

Statement& RowColumns::SelectRow(DatabaseCore& core) {
    if (selectRowStatement_) return selectRowStatement_->Use();
    selectRowStatement_ = &core.Prepare(selectRow_);
    return *selectRowStatement_;
}

Statement& RowColumns::WholeRow(DatabaseCore& core) {
    if (wholeRowStatement_) return wholeRowStatement_->Use();
    wholeRowStatement_ = &core.Prepare(wholeRow_);
    return *wholeRowStatement_;
}

Statement& RowColumns::WithRow(DatabaseCore& core, const std::string& lookup) {
    const auto it = withRow_.find(lookup);
    if (it != withRow_.end()) return it->second->Use();
    Statement& st = core.Prepare("SELECT rowid" + columns_ + " FROM " + table_ +
                                 " WHERE rowid = (" + lookup + ")");
    withRow_.emplace(lookup, &st);
    return st;
}

RowCache::Row RowColumns::Read(const Statement& st, int firstColumn) const {
    RowCache::Row row;
    row.values.reserve(fields_.size());
    int col = firstColumn;
    for (size_t i = 0; i < fields_.size(); ++i) {
        // col advances only for wanted fields, in the same order SetColumns lists them: with
        // fields 0 and 3 wanted and firstColumn 1, columns 1 and 2 are read.
        if (wanted_.empty() || wanted_[i])
            row.values.push_back(st.ColumnAs(col++, fields_[i].Type));
        else
            row.values.emplace_back();
    }
    // The marks are copied, so a later Want does not change what this row claims to hold.
    row.read = wanted_;
    return row;
}

std::vector<FieldValue> RowColumns::ReadWholeRow(const Statement& st) const {
    std::vector<FieldValue> values;
    values.reserve(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i)
        values.push_back(st.ColumnAs(static_cast<int>(i), fields_[i].Type));
    return values;
}

}  // namespace dvk
