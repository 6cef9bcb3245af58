#pragma once
// LocalRegistryStore: the registry of one workstation, the table OrderLst in the prepared
// store of the registry folder (catalog/store/database.h), written in place.
//
// Opening creates the folder when missing and the table with its indexes when the store has
// none; an OrderLst table the folder holds as a Paradox (or CSV) file is taken into the store
// once (registry_import.h). The table's case-insensitive unique index on No is what refuses a
// second number; its refusal is raised as DuplicateNumberError. A transaction holds the
// store's write lock from its start, so what a Find saw stays so until the commit. Version
// stays 0: the table has no column for it, and Update replaces the row it finds by number.
// ChangedElsewhere compares the store's data version, which moves when another connection
// commits.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/progress.h"
#include "documents/registry_store.h"

namespace dvk {

class Database;
class Prompt;
class Table;

class LocalRegistryStore : public RegistryStore {
public:
    // Errors: no folder given ("Не задана папка реестра заказов"), or the store cannot be
    // opened or written. Warnings of the import go to prompt.
    LocalRegistryStore(const std::string& folder, Prompt& prompt,
                       Progress& progress = NoProgress());
    ~LocalRegistryStore() override;

    [[nodiscard]] std::string Place() const override;
    [[nodiscard]] std::vector<RegistryRecord> ReadAll() override;
    [[nodiscard]] bool IsEmpty() override;
    void Transact(const std::function<void(RegistryTransaction&)>& work) override;
    [[nodiscard]] bool ChangedElsewhere() override;
    void ShowWaitOn(Progress* progress) override;

    // The store file, for tests that hold it from another connection.
    [[nodiscard]] const std::filesystem::path& StoreFile() const;

private:
    int64_t DataVersion();

    std::unique_ptr<Database> db_;
    Table* orders_ = nullptr;
    int64_t dataVersion_ = 0;
};

}  // namespace dvk
