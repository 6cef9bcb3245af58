#include "catalog/store/row_set.h"

namespace dvk {

RowSet::RowSet(std::string name, std::vector<FieldDef> fields,
               std::vector<std::vector<FieldValue>> rows)
    : RowReader(std::move(name), std::move(fields)), rows_(std::move(rows)) {
    Show();
}

void RowSet::Show() {
    if (pos_ < rows_.size())
        row_ = rows_[pos_];
    else
        row_.clear();
}

bool RowSet::First() {
    pos_ = 0;
    Show();
    return !Eof();
}

bool RowSet::Next() {
    if (pos_ < rows_.size()) ++pos_;
    Show();
    return !Eof();
}

}  // namespace dvk
