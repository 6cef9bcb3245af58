#pragma once
// Writing one edited or added row back into a vendor table file, so that the edit survives
// the next import of the folder (the store is only a cache of these files).
//
// The row is found by the values of FindBy as they were before the edit, the first row
// holding them in file order; no such row raises dvk::Error. Only the fields whose value
// changes are written: every other field, and every other row, keeps its bytes.
//
// - CSV: the file is rewritten whole through a temporary file beside it and a rename, keeping
//   its byte order mark, header order, line ends, quoting and permissions. A changed field
//   the header lacks is added as a last column (empty in the other rows). A row added goes
//   after the last row.
// - Paradox: the record is updated in place, its texts in cp1251, every field in the type the
//   file declares. A row is added through pxlib into a free slot; the header keeps every byte
//   but the counts pxlib maintains. A field the file lacks cannot be written, nor can a row
//   be added to, or a key be changed in, a keyed table (pxlib does not maintain its primary
//   index file).
//
// Every failure raises dvk::Error "Файл [<file>] таблицы [<table>]: <reason>" before the file
// is changed, or with the file left as it was.
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/store/field_value.h"
#include "catalog/store/schema.h"

namespace dvk {

struct RowWrite {
    const TableDef* Def = nullptr;
    std::vector<FieldDef> Fields;     // the fields of Row, as the store holds them
    std::vector<FieldValue> Row;      // the row as it is to be
    std::vector<std::string> FindBy;  // fields that find the row
    std::vector<FieldValue> OldKey;   // their values before the edit; empty: Row is added
    bool Adds() const { return OldKey.empty(); }
};

void WriteCsvRow(const std::filesystem::path& file, const RowWrite& write);
void WriteParadoxRow(const std::filesystem::path& file, const RowWrite& write);

// The fields a table's rows are found by: its key, or where it declares none, the fields of
// its first index (Currency.DB by ID, PriceGrp.DB by GroupID). Empty: rows cannot be found.
std::vector<std::string> RowFinderFields(const TableDef& def);

// Whether a and b are the same value of field f, as the store would hold them.
bool SameStoredValue(const FieldDef& f, const FieldValue& a, const FieldValue& b);

}  // namespace dvk
