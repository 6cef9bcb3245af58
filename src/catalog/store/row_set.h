#pragma once
// RowSet: the rows of a read-only query (queries.h), held in memory and read like a table.
// A new RowSet stands on its first row; Next past the last row leaves none (Eof).
#include <string>
#include <vector>

#include "catalog/store/row_reader.h"

namespace dvk {

class RowSet : public RowReader {
public:
    RowSet(std::string name, std::vector<FieldDef> fields,
           std::vector<std::vector<FieldValue>> rows);
    bool First();
    bool Next();
    bool Eof() const { return pos_ >= rows_.size(); }
    long long RecordCount() const { return static_cast<long long>(rows_.size()); }

private:
    void ShowCurrent();
    std::vector<std::vector<FieldValue>> rows_;
    size_t pos_ = 0;
};

}  // namespace dvk
