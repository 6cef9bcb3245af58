#pragma once
// Edits of the catalog's maintenance dialogs (rates in Currency.DB, rows of PriceGrp.DB,
// fields of Catalog.DB rows) reach the vendor's table file itself, not only the prepared
// store: the store is a cache of the files and is rebuilt from them whenever any of them
// changes, and other workstations sharing the folder read the files.
//
// A table whose rows came from a file of the folder is written back to that file
// (source_write.h) and to the store in one operation: the store's write transaction holds
// the row and the file's new size and time, and is committed only after the file was
// written. A file that cannot be written leaves the store as it was. After the write the
// store's record of the file is brought up to date, so the store does not count itself stale
// for its own edit; when the file had already been changed by someone else since the store
// was built, that record is left, and the store is rebuilt at the next opening to take the
// other edit in. A table created in the store itself (no file) is written to the store only.
#include <string>
#include <string_view>
#include <vector>

namespace dvk {

class Database;
class Table;

struct WriteBackAccess {
    bool Writable = true;
    std::string Message;  // why not, in words for the user: names the table and the file
};

// Whether edits of a table can be saved: its source file and the folder it lies in (a CSV
// file is replaced through a temporary file beside it) and the store can be written. Asked
// when a dialog opens, so that a read-only table is said so before anything is typed.
[[nodiscard]] WriteBackAccess CheckWriteBack(Database& db, std::string_view table);

// Posts the row being edited or inserted in table (table.h: Edit/Insert, SetField) to the
// store and to the table's source file as one operation; does nothing when nothing is
// edited. Raises dvk::Error with the reason, naming the file, when either cannot be written:
// a refusal of the store (a second row with the same key) leaves the row being edited; a
// failure of the file leaves the store and the file as they were, the edit dropped and the
// table on the row as it is stored.
void PostWithWriteBack(Database& db, Table& table);
// The same for a table whose key or first index does not tell its rows apart (Report.db is
// indexed by Group only): the row is found in the file by the values findBy had before the
// edit.
void PostWithWriteBack(Database& db, Table& table, const std::vector<std::string>& findBy);

}  // namespace dvk
