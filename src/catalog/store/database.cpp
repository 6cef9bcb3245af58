#include "catalog/store/database.h"

#include <system_error>

#include "catalog/import/store_builder.h"
#include "catalog/store/database_core.h"
#include "catalog/store/stored_columns.h"
#include "common/error.h"
#include "common/text.h"

namespace dvk {

Database::Database(std::filesystem::path folder, std::filesystem::path storeFile)
    : folder_(std::move(folder)),
      storeFile_(std::move(storeFile)),
      core_(std::make_unique<DatabaseCore>(storeFile_)) {
    if (!core_->HasStoredTable("_dvk_meta"))
        throw Error("Файл [" + storeFile_.string() + "] не является хранилищем таблиц программы");
}

Database::~Database() {
    tables_.clear();
    core_.reset();
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& folder, Progress& progress) {
    return Open(folder, progress, DefaultStorePlace(folder));
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& folder, Progress& progress,
                                         const StorePlace& place) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw Error("Папка [" + folder.string() + "] не найдена");
    const std::vector<SourceTable> sources = FindSourceTables(folder);
    const std::filesystem::path store = ResolveStoreFile(folder, sources, place);
    if (!StoreIsCurrent(store, sources)) BuildStore(sources, store, progress);
    return std::unique_ptr<Database>(new Database(folder, store));
}

std::unique_ptr<Database> Database::OpenStoreFile(const std::filesystem::path& storeFile) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(storeFile, ec))
        throw Error("Файл хранилища таблиц [" + storeFile.string() + "] не найден");
    return std::unique_ptr<Database>(new Database(storeFile.parent_path(), storeFile));
}

bool Database::HasTable(std::string_view name) const {
    if (const ViewDef* view = FindViewDef(name)) name = view->Table;
    const TableDef* def = FindTableDef(name);
    return def && core_->HasStoredTable(def->BaseName());
}

Table& Database::OpenTable(std::string_view name) {
    const ViewDef* view = FindViewDef(name);
    const TableDef* def = FindTableDef(view ? std::string_view(view->Table) : name);
    if (!def) throw Error("Неизвестная таблица [" + std::string(name) + "]");
    const std::string canonical = view ? view->Name : def->FileName;
    auto& slot = tables_[UpperCase(canonical)];
    if (slot) return *slot;
    if (!core_->HasStoredTable(def->BaseName()))
        throw Error("Таблица [" + def->FileName + "] отсутствует в папке [" + folder_.string() +
                    "]");
    slot.reset(new Table(*core_, *def, canonical, core_->StoredFields(def->BaseName()),
                         view ? view->Filter : std::string()));
    return *slot;
}

Table& Database::CreateTable(std::string_view name) {
    const TableDef* def = FindTableDef(name);
    if (!def) throw Error("Неизвестная таблица [" + std::string(name) + "]");
    if (!core_->HasStoredTable(def->BaseName())) {
        core_->Exec("BEGIN");
        try {
            for (const std::string& sql : CreateTableSql(*def, def->Fields)) core_->Exec(sql);
            core_->Exec("COMMIT");
        } catch (...) {
            core_->Exec("ROLLBACK");
            throw;
        }
    }
    return OpenTable(def->FileName);
}

void Database::EnsureIndexes(std::string_view name) {
    const TableDef* def = FindTableDef(name);
    if (!def) throw Error("Неизвестная таблица [" + std::string(name) + "]");
    const std::vector<std::string> sql = CreateTableSql(*def, core_->StoredFields(def->BaseName()));
    core_->Exec("BEGIN");
    try {
        // The first statement creates the table itself; the index statements skip what exists.
        for (size_t i = 1; i < sql.size(); ++i) core_->Exec(sql[i]);
        core_->Exec("COMMIT");
    } catch (const Error& e) {
        core_->Exec("ROLLBACK");
        throw Error("Не удалось построить индексы таблицы [" + def->FileName + "]\r\n(" + e.what() +
                    ")");
    }
}

}  // namespace dvk
