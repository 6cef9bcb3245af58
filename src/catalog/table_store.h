#pragma once
// The table store: the tables of one folder (the vendor catalog, the order registry or the
// report catalog), held in the folder's prepared store (one SQLite file, store_builder.h) and
// used through cursor-like Table objects, the way the catalog module uses its tables.
//
// Database::Open(folder) brings the prepared store up to date with the folder's Paradox or
// CSV tables first (importing them when the store is missing or stale, with progress) and
// then reads and writes only the store. A Database is not copyable; the Tables it hands out
// live as long as it does.
//
// Tables are opened by file name without regard to letter case ("FrnSet.DB", "frnset.db");
// the same name always gives the same Table object, so a table is shared as the program's
// catalog module shares it. The views T_FalzList, T_DornList, T_StulpList, T_OpenList and
// T_MaterialList (schema.h) are opened the same way: they show only the rows of their
// permanent filter, combined with whatever filter is set on them, and cannot be edited.
//
// A Table has a current row. First/Next/Locate/FindKey move it; Eof() is true when there is
// none (an empty result, or Next past the last row). Rows come in primary-key order, tables
// without a key in file order, unless SetIndex chose a secondary index. Field reads of a
// position without a row give "no value" (empty text, 0). Reading a field the table lacks
// raises dvk::Error "Поле [<field>] не найдено в таблице [<table>]".
//
// Text comparisons (filters, Locate, FindKey) are exact and case-sensitive and order texts by
// their cp1251 bytes; indexes declared case-insensitive order upper-cased texts (Cyrillic too).
//
// Every failure raises dvk::Error with a Russian message naming the table.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/field_value.h"
#include "catalog/schema.h"
#include "catalog/store_builder.h"
#include "common/progress.h"

namespace dvk {

class Database;
struct DatabaseCore;  // the SQLite connection and its prepared statements (store_core.h)
struct TableCursor;   // a Table's position, filter and edit buffer (table.cpp)

// Reading the fields of a current row; shared by tables and query results.
class RowReader {
public:
    virtual ~RowReader() = default;

    // The fields of the rows, in stored order (the schema's fields, then any extra field a
    // vendor's Paradox table carried).
    const std::vector<FieldDef>& Fields() const { return fields_; }
    // Whether a field of that name (case-insensitive) exists.
    bool HasField(std::string_view name) const;

    FieldValue Field(std::string_view name) const;  // the value as stored (the variant read)
    std::string FieldAsString(std::string_view name) const;
    int64_t FieldAsInteger(std::string_view name) const;
    double FieldAsFloat(std::string_view name) const;
    Money FieldAsMoney(std::string_view name) const;
    bool FieldAsBool(std::string_view name) const;
    DateTime FieldAsDate(std::string_view name) const;
    bool FieldIsNull(std::string_view name) const;

protected:
    RowReader(std::string tableName, std::vector<FieldDef> fields);
    // The position of a field; throws the "field not found" error.
    size_t FieldIndex(std::string_view name) const;
    const FieldValue& ValueAt(size_t index) const;
    // A table whose current row was read in part reads the rest of it (and learns that the
    // field is read) before a field left out is returned.
    virtual void ReadWhole(size_t index) const { (void)index; }

    std::string tableName_;
    std::vector<FieldDef> fields_;
    // Field names are looked up without letter case and without building an upper-case copy
    // for every read: the keys are upper-cased, and lookups fold ASCII letters as they hash and
    // compare (a name with other letters is upper-cased first).
    struct FoldedHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::unordered_map<std::string, size_t, FoldedHash, FoldedEqual> byUpperName_;
    mutable std::vector<FieldValue> row_;  // empty when there is no current row
    // Per field of row_, whether it was read; empty when the whole row was.
    mutable std::vector<char> partial_;
};

class Table : public RowReader {
public:
    ~Table() override;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& Name() const { return tableName_; }  // "FrnSet.DB" or "T_FalzList"
    const TableDef& Def() const { return *def_; }
    bool IsView() const;

    // Navigation. Each returns whether a row is current afterwards.
    bool First();
    bool Next();
    bool Last();
    bool Prior();
    bool Eof() const;
    // Visible rows: the permanent filter of a view and the current filter applied.
    long long RecordCount();
    bool IsEmpty() { return RecordCount() == 0; }

    // The first visible row (in the current order) whose fields equal the values, exactly and
    // case-sensitively; fields as "ID" or "ID;Side". Found: it becomes the current row.
    // Not found: false, the current row stays. A text value '' matches an empty field and a
    // number 0 matches a numeric field without value.
    [[nodiscard]] bool Locate(std::string_view fields, const std::vector<FieldValue>& values);
    [[nodiscard]] bool Locate(std::string_view field, const FieldValue& value);
    // Locate on the primary key (all its fields, or its leading fields); a table without a
    // key raises an error.
    [[nodiscard]] bool FindKey(const std::vector<FieldValue>& keyValues);

    // Restricts the visible rows (filter.h grammar) and moves to the first of them. A new
    // text replaces the previous filter. A malformed text, an unknown field or a text compared
    // with a number raises dvk::Error and leaves the previous filter in force.
    void SetFilter(std::string_view text);
    // Clears the text, switches filtering off (the whole table, or the whole view, is visible
    // again) and moves to the first row.
    void ClearFilter();
    const std::string& Filter() const;
    bool Filtered() const;

    // Orders the rows by a secondary index of the schema ("NameIndex"); "" restores key
    // order (file order without a key). Moves to the first row.
    void SetIndex(std::string_view indexName);
    const std::string& IndexName() const;

    // Editing, as the registry and the maintenance dialogs use it. Edit puts the current row
    // into the edit buffer; Insert starts a new row with every field without value. While
    // editing, reads see the buffer. SetField converts the value to the field's type and cuts
    // a text to the field's width; a text without a cp1251 form is refused. Post writes the
    // buffer (an AutoInc field without value gets the table's largest value + 1) and makes the
    // written row current; a second row with the same primary key is refused and editing goes
    // on. Cancel drops the buffer. Views cannot be edited.
    void Edit();
    void Insert();
    void SetField(std::string_view name, const FieldValue& value);
    void Post();
    void Cancel();
    bool Editing() const;
    // Deletes the current row; the next row (or the new last one) becomes current.
    void Delete();
    // Deletes every row of the table, whatever the filter.
    void Empty();

private:
    friend class Database;
    Table(DatabaseCore& core, const TableDef& def, std::string name, std::vector<FieldDef> fields,
          std::string viewFilter);
    void Load(int64_t rowid);  // makes the row current (no row when it is gone)
    void ReadWhole(size_t index) const override;
    bool ShowListed(size_t index);  // the index-th visible row, or no row past the end
    void EnsurePosition();          // finds the current row in the list of visible rows
    void RequireBrowse() const;
    void RequireEditable() const;

    DatabaseCore& core_;
    const TableDef* def_;
    std::unique_ptr<TableCursor> cur_;
};

// Sets a filter on a shared table for one operation and puts back, on every way out, the
// filter that was in force before (normally none, which clears it).
class FilterGuard {
public:
    FilterGuard(Table& table, std::string_view filter);
    ~FilterGuard();
    FilterGuard(const FilterGuard&) = delete;
    FilterGuard& operator=(const FilterGuard&) = delete;

private:
    Table& table_;
    bool wasFiltered_;
    std::string previous_;
};

// The rows of a read-only query (queries.h), read like a table.
class RowSet : public RowReader {
public:
    RowSet(std::string name, std::vector<FieldDef> fields,
           std::vector<std::vector<FieldValue>> rows);
    bool First();
    bool Next();
    bool Eof() const { return pos_ >= rows_.size(); }
    long long RecordCount() const { return static_cast<long long>(rows_.size()); }

private:
    void Show();
    std::vector<std::vector<FieldValue>> rows_;
    size_t pos_ = 0;
};

class Database {
public:
    // Opens the prepared store of a folder, importing the folder's tables first when the store
    // is missing or stale (store_builder.h). A folder without any table gets an empty store.
    // Errors: the folder is missing, a table file is damaged (the import's message), the
    // store cannot be opened.
    static std::unique_ptr<Database> Open(const std::filesystem::path& folder,
                                          Progress& progress = NoProgress());
    // The same with the decision where the store goes made by the caller (tests, and callers
    // that keep their own cache folder).
    static std::unique_ptr<Database> Open(const std::filesystem::path& folder, Progress& progress,
                                          const StorePlace& place);
    // Opens a prepared store file as it is (the output of `catalog import`), never importing.
    static std::unique_ptr<Database> OpenStoreFile(const std::filesystem::path& storeFile);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A table or view of the schema held in this store (see the top of this file). A schema
    // table the store lacks raises "Таблица [<name>] отсутствует в папке [<folder>]"; a name
    // the schema does not know raises "Неизвестная таблица [<name>]".
    Table& OpenTable(std::string_view name);
    bool HasTable(std::string_view name) const;
    // Adds an empty schema table to the store (the registry's OrderLst.DB in a new folder).
    // Such a table belongs to the store: a later rebuild from the folder's files keeps it.
    // Does nothing when the table exists.
    Table& CreateTable(std::string_view name);
    // Adds to a stored table every index its schema declares and the store lacks (a store
    // written before the index was declared). A unique index that the rows already break
    // raises dvk::Error and leaves the table as it was.
    void EnsureIndexes(std::string_view name);

    const std::filesystem::path& Folder() const { return folder_; }
    const std::filesystem::path& StoreFile() const { return storeFile_; }

    DatabaseCore& Core() { return *core_; }  // for the read-only queries (queries.h)

private:
    Database(std::filesystem::path folder, std::filesystem::path storeFile);

    std::filesystem::path folder_;
    std::filesystem::path storeFile_;
    std::unique_ptr<DatabaseCore> core_;
    std::unordered_map<std::string, std::unique_ptr<Table>> tables_;  // by upper-case name
};

}  // namespace dvk
