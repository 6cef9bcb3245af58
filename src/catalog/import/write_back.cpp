/*
 * Checks whether a table's edits can be saved, and posts an edited row to the prepared store and,
 * when the store has a recorded source file for the table, to that file as well. CheckWriteBack
 * looks up the table's definition and checks, in order, the recorded source file, its folder, the
 * store file and the store's folder. PostWithWriteBack posts the row inside a store write
 * transaction, then writes the same row to the CSV or Paradox file, and commits only if the file
 * write raised nothing. After a successful write, the store's record of the file is replaced only
 * when the file was still in the state the store had recorded.
 */
#include "catalog/import/write_back.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "catalog/import/source_write.h"
#include "catalog/import/store_builder.h"
#include "catalog/store/database.h"
#include "catalog/store/database_core.h"
#include "catalog/store/write_transaction.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/system_error.h"
#include "common/text.h"

namespace dvk {
namespace {

// The folder's file of a table as it is now; nullopt when the folder has none.
std::optional<SourceTable> CurrentSource(const Database& db, const std::string& tableFile) {
    // Scans the folder again on every call, so the answer reflects the file as it is at that
    // moment; the first entry whose TableFile matches is taken.
    for (SourceTable& s : FindSourceTables(db.Folder()))
        if (s.TableFile == tableFile) return std::move(s);
    return std::nullopt;
}

std::string Refusal(const std::string& tableFile, const std::string& what) {
    return "Изменения таблицы [" + tableFile + "] не могут быть сохранены: " + what +
           ". Таблица открыта только для просмотра.";
}

// "" when this process may write path, else the reason. A file marked read-only counts as
// such even for a process the system would let write it (root): the save refuses it then, and
// the dialog must have said so when it opened.
std::string CannotWrite(const std::filesystem::path& path) {
    if (IsReadOnlyFile(path)) return "файл только для чтения";
    // errno is read straight after access fails, so it still holds that call's error when it is
    // turned into text.
    return ::access(path.c_str(), W_OK) == 0 ? std::string() : SystemErrorText(errno);
}

// An unknown table name raises an error rather than returning a null definition.
const TableDef& DefOf(std::string_view table) {
    const TableDef* def = FindTableDef(table);
    if (!def) throw Error("Неизвестная таблица [" + std::string(table) + "]");
    return *def;
}

// Each name is matched case-insensitively against the field list, and the value at that position
// in row is taken. A name with no matching field gives an index equal to fields.size(). An index
// past the row's end gives an empty FieldValue. Example: fields {ID, Name, Rate}, row {5, "USD",
// 1.2}, names {"rate"} gives the key {1.2}.
std::vector<FieldValue> KeyOf(const std::vector<FieldDef>& fields,
                              const std::vector<FieldValue>& row,
                              const std::vector<std::string>& names) {
    std::vector<FieldValue> key;
    for (const std::string& name : names) {
        const auto it = std::find_if(fields.begin(), fields.end(),
                                     [&](const FieldDef& f) { return SameTextCI(f.Name, name); });
        const size_t i = static_cast<size_t>(it - fields.begin());
        key.push_back(i < row.size() ? row[i] : FieldValue());
    }
    return key;
}

// Joins names with ';', the form Locate takes for several fields. For example, {"ID", "Side"}
// gives "ID;Side".
std::string JoinFields(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ";") + n;
    return s;
}

// The folder part of the path is not compared: the same file name, size and modification time
// count as an unchanged file.
bool SameState(const SourceTable& a, const SourceTable& b) {
    return a.Path.filename() == b.Path.filename() && a.Size == b.Size &&
           a.ModifiedNs == b.ModifiedNs;
}

// The table's file, and the folder its replacement is written in.
WriteBackAccess CheckSourceFile(const Database& db, const std::string& tableFile) {
    // Returns the first refusal found: no file, then file not writable, then folder not writable.
    // The folder is checked because a CSV file is replaced through a temporary file beside it.
    const std::optional<SourceTable> source = CurrentSource(db, tableFile);
    if (!source)
        return {false, Refusal(tableFile,
                               "файл таблицы не найден в папке [" + db.Folder().string() + "]")};
    if (const std::string why = CannotWrite(source->Path); !why.empty())
        return {false, Refusal(tableFile, "файл [" + source->Path.string() +
                                              "] недоступен для записи (" + why + ")")};
    if (const std::string why = CannotWrite(db.Folder()); !why.empty())
        return {false, Refusal(tableFile, "папка [" + db.Folder().string() +
                                              "] недоступна для записи (" + why + ")")};
    return {};
}

}  // namespace

WriteBackAccess CheckWriteBack(Database& db, std::string_view table) {
    const TableDef& def = DefOf(table);
    // A table with no recorded source file lives only in the store, so its file checks are
    // skipped.
    if (RecordedSource(db.Core(), def.FileName)) {
        if (WriteBackAccess file = CheckSourceFile(db, def.FileName); !file.Writable) return file;
    }
    const std::filesystem::path store = db.StoreFile();
    // Both the store file and its parent folder must be writable. An empty path, as with the
    // parent of a bare file name, is checked as the current directory ".".
    for (const std::filesystem::path& p : {store, store.parent_path()})
        if (const std::string why = CannotWrite(p.empty() ? "." : p); !why.empty())
            return {false, Refusal(def.FileName, "хранилище таблиц [" + store.string() +
                                                     "] недоступно для записи (" + why + ")")};
    return {};
}

void PostWithWriteBack(Database& db, Table& table) {
    // Finds the row in the file by the fields RowFinderFields gives for the table's definition.
    PostWithWriteBack(db, table, RowFinderFields(table.Def()));
}

void PostWithWriteBack(Database& db, Table& table, const std::vector<std::string>& findBy) {
    if (!table.Editing()) return;
    const TableDef& def = table.Def();
    const std::optional<SourceTable> recorded = RecordedSource(db.Core(), def.FileName);
    // Without a recorded source the row goes to the store only, in its own transaction.
    if (!recorded) {
        WriteTransaction tx(db);
        table.Post();
        tx.Commit();
        return;
    }
    // Access is checked again here, because the files may have changed since the dialog opened.
    if (const WriteBackAccess access = CheckWriteBack(db, def.FileName); !access.Writable)
        throw Error(access.Message);
    // before is the file's state prior to the write, compared later with the store's record.
    const std::optional<SourceTable> found = CurrentSource(db, def.FileName);
    if (!found) throw Error(Refusal(def.FileName, "файл таблицы не найден"));
    const SourceTable& before = *found;

    RowWrite write;
    write.Def = &def;
    write.Fields = table.Fields();
    write.FindBy = findBy;
    if (write.FindBy.empty())
        throw Error("Таблица [" + def.FileName + "]: строки не могут быть найдены в ее файле");
    // OldKey holds the find fields' values from before the edit, so the row can be found in the
    // file even when the edit changed them. An empty row before the edit would make KeyOf return
    // one empty value per name, so the key is cleared instead.
    write.OldKey = KeyOf(write.Fields, table.RowBeforeEdit(), write.FindBy);
    if (table.RowBeforeEdit().empty()) write.OldKey.clear();

    std::string failure;
    {
        WriteTransaction tx(db);
        table.Post();  // a refusal of the store leaves the row being edited
        // The row is read back after Post, so the file receives the values as the store took them,
        // in write.Fields order.
        for (const FieldDef& f : write.Fields) write.Row.push_back(table.Field(f.Name));
        try {
            // A file error is kept as text rather than left to propagate, so the transaction's
            // scope ends uncommitted before the table is repositioned and the error is raised
            // again.
            if (before.IsCsv)
                WriteCsvRow(before.Path, write);
            else
                WriteParadoxRow(before.Path, write);
        } catch (const Error& e) {
            failure = e.what();
        }
        if (failure.empty()) {
            // The record is refreshed only when the file had not changed since the store recorded
            // it. Otherwise the old record stays, so that another edit is picked up later.
            if (const auto after = CurrentSource(db, def.FileName);
                after && SameState(*recorded, before))
                RecordSource(db.Core(), *after);
            tx.Commit();
            return;
        }
    }
    // The transaction was undone: the table is put back on the row as it is stored.
    if (write.Adds() || !table.Locate(JoinFields(write.FindBy), write.OldKey)) table.First();
    throw Error(failure);
}

}  // namespace dvk
