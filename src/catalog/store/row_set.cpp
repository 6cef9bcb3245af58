/*
 * Holds a query's rows in memory and shows the row at pos_ through RowReader. Every move calls
 * ShowCurrent, so past the end nullptr is shown and fields read as no value.
 */
#include "catalog/store/row_set.h"

namespace dvk {

RowSet::RowSet(std::string name, std::vector<FieldDef> fields,
               std::vector<std::vector<FieldValue>> rows)
    : RowReader(std::move(name), std::move(fields)), rows_(std::move(rows)) {
    ShowCurrent();
}

void RowSet::ShowCurrent() { RowReader::Show(pos_ < rows_.size() ? &rows_[pos_] : nullptr); }

bool RowSet::First() {
    pos_ = 0;
    ShowCurrent();
    return !Eof();
}

bool RowSet::Next() {
    // At Eof pos_ stays at rows_.size(), so repeated Next calls stay at the end.
    if (pos_ < rows_.size()) ++pos_;
    ShowCurrent();
    return !Eof();
}

}  // namespace dvk
