/*
 * Opens a folder's table store and hands out Table objects over it. Open checks the folder, finds
 * its source tables, picks the store file and clears leftover builds. It then builds the store
 * again when it is judged stale or damaged, and only then constructs the Database; OpenStoreFile
 * skips all of that and opens the given file as it is. OpenTable resolves a view to the table
 * behind it and caches one Table per upper-cased name in tables_. CreateTable and EnsureIndexes
 * write only between BeginWrite and CommitWrite, and roll back when a statement fails.
 */
#include "catalog/store/database.h"

#include <system_error>

#include "catalog/import/store_builder.h"
#include "catalog/store/database_core.h"
#include "catalog/store/store_error.h"
#include "catalog/store/stored_columns.h"
#include "common/error.h"
#include "common/prompt.h"
#include "common/text.h"

namespace dvk {
namespace {

// Builds a store found damaged again; when that fails too, says which file it is and what
// the user can do about it.
void RebuildDamagedStore(const std::filesystem::path& folder,
                         const std::vector<SourceTable>& sources,
                         const std::filesystem::path& store, Progress& progress,
                         const StoreAccess& access) {
    try {
        BuildStore(sources, store, progress, access.wait);
    } catch (const Error& e) {
        throw Error("Хранилище таблиц [" + store.string() +
                    "] повреждено, и построить его заново из таблиц папки [" + folder.string() +
                    "] не удалось:\r\n" + e.what() + "\r\nУдалите файл [" + store.string() +
                    "], устраните причину и откройте каталог снова.");
    }
    // Reached only when BuildStore returned normally, so the warning never follows a failed
    // rebuild; with no prompt set, the rebuild goes unreported.
    if (access.prompt)
        access.prompt->ShowWarning("Хранилище таблиц [" + store.string() +
                                   "] было повреждено и построено заново из таблиц папки [" +
                                   folder.string() + "].");
}

}  // namespace

Database::Database(std::filesystem::path folder, std::filesystem::path storeFile,
                   std::chrono::milliseconds wait)
    : folder_(std::move(folder)),
      storeFile_(std::move(storeFile)),
      core_(std::make_unique<DatabaseCore>(storeFile_, false, wait)) {
    // Any SQLite file without this table is refused, so OpenStoreFile cannot open an unrelated
    // database as a store.
    if (!core_->HasStoredTable("_dvk_meta"))
        throw Error("Файл [" + storeFile_.string() + "] не является хранилищем таблиц программы");
}

Database::~Database() {
    // Each Table was handed *core_, so the tables are destroyed first, while the connection they
    // refer to still exists.
    tables_.clear();
    core_.reset();
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& folder, Progress& progress) {
    // Both shorter overloads defer to the full one with DefaultStorePlace(folder); this one also
    // takes the default StoreAccess: no prompt, and kDefaultStoreWait.
    return Open(folder, progress, DefaultStorePlace(folder));
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& folder, Progress& progress,
                                         const StoreAccess& access) {
    return Open(folder, progress, DefaultStorePlace(folder), access);
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& folder, Progress& progress,
                                         const StorePlace& place, const StoreAccess& access) {
    std::error_code ec;
    // Passing ec keeps is_directory from throwing, so any filesystem error is reported as a
    // missing folder.
    if (!std::filesystem::is_directory(folder, ec))
        throw Error("Папка [" + folder.string() + "] не найдена");
    const std::vector<SourceTable> sources = FindSourceTables(folder);
    const std::filesystem::path store = ResolveStoreFile(folder, sources, place);
    RemoveStaleBuilds(store);
    // A current store is used as it is; a stale one is rebuilt, and a builder error passes through
    // unchanged; a damaged one goes through RebuildDamagedStore, which adds the explanation and
    // the warning.
    switch (InspectStore(store, sources, access.wait, progress)) {
        case StoreState::Current:
            break;
        case StoreState::Stale:
            BuildStore(sources, store, progress, access.wait);
            break;
        case StoreState::Damaged:
            RebuildDamagedStore(folder, sources, store, progress, access);
            break;
    }
    // The constructor is private, which make_unique cannot reach, hence the plain new.
    return std::unique_ptr<Database>(new Database(folder, store, access.wait));
}

std::unique_ptr<Database> Database::OpenStoreFile(const std::filesystem::path& storeFile) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(storeFile, ec))
        throw Error("Файл хранилища таблиц [" + storeFile.string() + "] не найден");
    return std::unique_ptr<Database>(
        new Database(storeFile.parent_path(), storeFile, kDefaultStoreWait));
}

bool Database::HasTable(std::string_view name) const {
    // A view answers for the table behind it; a name the schema knows but the store lacks gives
    // false rather than an error.
    if (const ViewDef* view = FindViewDef(name)) name = view->Table;
    const TableDef* def = FindTableDef(name);
    return def && core_->HasStoredTable(def->BaseName());
}

Table& Database::OpenTable(std::string_view name) {
    const ViewDef* view = FindViewDef(name);
    const TableDef* def = FindTableDef(view ? std::string_view(view->Table) : name);
    if (!def) throw Error("Неизвестная таблица [" + std::string(name) + "]");
    // A view is cached under its own name, so a view and its table get separate Table objects, one
    // of them filtered; upper-casing makes "FrnSet.DB" and "frnset.db" one entry.
    const std::string canonical = view ? view->Name : def->FileName;
    auto& slot = tables_[UpperCase(canonical)];
    if (slot) return *slot;
    if (!core_->HasStoredTable(def->BaseName()))
        throw Error("Таблица [" + def->FileName + "] отсутствует в папке [" + folder_.string() +
                    "]");
    // The Table gets the columns as stored rather than def->Fields, so a table written under an
    // older schema is read as it is; a view passes its permanent filter, a table an empty one.
    slot.reset(new Table(*core_, *def, canonical, core_->StoredFields(def->BaseName()),
                         view ? view->Filter : std::string()));
    return *slot;
}

Table& Database::CreateTable(std::string_view name) {
    const TableDef* def = FindTableDef(name);
    if (!def) throw Error("Неизвестная таблица [" + std::string(name) + "]");
    if (!core_->HasStoredTable(def->BaseName())) {
        core_->BeginWrite();
        try {
            // All statements of CreateTableSql run in one write transaction, so a failure in any
            // of them leaves none behind.
            for (const std::string& sql : CreateTableSql(*def, def->Fields)) core_->Exec(sql);
            core_->CommitWrite();
        } catch (...) {
            core_->Exec("ROLLBACK");
            throw;
        }
    }
    // Going through OpenTable puts the new table in the same cache; when the table already
    // existed, nothing was written.
    return OpenTable(def->FileName);
}

// Whether every index the definition declares is in the store. Checked before writing, so that
// opening a store that is up to date writes nothing (other programs watching it for changes
// are not told of one).
bool Database::HasIndexes(const TableDef& def) {
    std::vector<std::string> names;
    // For base name B with a key and one index X, the names sought are B_PrimaryKey and B_X; a
    // table with neither gives an empty list and counts as complete.
    if (!def.Key.empty()) names.push_back(def.BaseName() + "_PrimaryKey");
    for (const IndexDef& ix : def.Indexes) names.push_back(def.BaseName() + "_" + ix.Name);
    Statement& st = core_->Prepare("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
    bool all = true;
    for (const std::string& name : names) {
        st.Bind(1, FieldValue(name));
        all = st.Step();
        // Resets the cached statement for the next name; the loop stops at the first missing
        // index.
        st.Use();
        if (!all) break;
    }
    return all;
}

void Database::EnsureIndexes(std::string_view name) {
    const TableDef* def = FindTableDef(name);
    if (!def) throw Error("Неизвестная таблица [" + std::string(name) + "]");
    if (HasIndexes(*def)) return;
    // The SQL is built from the stored columns, not the schema's fields, so the index statements
    // match the table as it is stored.
    const std::vector<std::string> sql = CreateTableSql(*def, core_->StoredFields(def->BaseName()));
    core_->BeginWrite();
    try {
        // The first statement creates the table itself; the index statements skip what exists.
        for (size_t i = 1; i < sql.size(); ++i) core_->Exec(sql[i]);
        core_->CommitWrite();
    } catch (const Error& e) {
        // The rollback also undoes indexes created before the failing one, so the table keeps its
        // previous set; SQLite's text follows in parentheses.
        core_->Exec("ROLLBACK");
        throw Error("Не удалось построить индексы таблицы [" + def->FileName + "]\r\n(" + e.what() +
                    ")");
    }
}

}  // namespace dvk
