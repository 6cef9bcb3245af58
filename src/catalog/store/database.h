#pragma once
// Database: the table store of one folder (the vendor catalog, the order registry or the
// report catalog), held in the folder's prepared store (one SQLite file, store_builder.h) and
// used through cursor-like Table objects (table.h), the way the catalog module uses its tables.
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
// The store is a cache of the folder's tables: one found damaged when it is opened (SQLite
// finds it corrupt, or its seal, store_seal.h, is broken) is built again from the tables, and
// the user is told once. A store another program holds is waited for and never replaced while
// held; when the wait runs out the opening fails with "хранилище занято другой программой".
//
// Every failure raises dvk::Error with a Russian message naming the folder, the table or the
// store file (store_error.h).
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "catalog/store/store_error.h"
#include "catalog/store/table.h"
#include "common/progress.h"

namespace dvk {

class DatabaseCore;  // the SQLite connection and its prepared statements (database_core.h)
class Prompt;
struct StorePlace;  // where a folder's store goes (store_builder.h)

// How Database::Open meets a store that is damaged or held by another program.
struct StoreAccess {
    Prompt* prompt = nullptr;  // told when a damaged store was built again; nullptr: nobody
    std::chrono::milliseconds wait = kDefaultStoreWait;  // how long a held store is waited for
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
                                          const StorePlace& place, const StoreAccess& access = {});
    // The same, the store placed as the machine decides (DefaultStorePlace).
    static std::unique_ptr<Database> Open(const std::filesystem::path& folder, Progress& progress,
                                          const StoreAccess& access);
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

    // The SQLite side, for the store's own helpers: transactions, queries.h, text_lookup.h.
    DatabaseCore& Core() { return *core_; }

private:
    bool HasIndexes(const TableDef& def);
    Database(std::filesystem::path folder, std::filesystem::path storeFile,
             std::chrono::milliseconds wait);

    std::filesystem::path folder_;
    std::filesystem::path storeFile_;
    std::unique_ptr<DatabaseCore> core_;
    std::unordered_map<std::string, std::unique_ptr<Table>> tables_;  // by upper-case name
};

}  // namespace dvk
