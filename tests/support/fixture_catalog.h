#pragma once
// A small catalog for lookup tests: an empty store with every table of the schema in a
// temporary folder, opened as a Catalog, and rows added field by field.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "catalog/catalog.h"
#include "support/temp_folder.h"

namespace dvk::test {

using FieldList = std::initializer_list<std::pair<const char*, FieldValue>>;

class FixtureCatalog {
public:
    FixtureCatalog() {
        auto db = Database::Open(folder_.Path());
        for (const auto& def : AllTableDefs()) db->CreateTable(def.FileName);
        catalog_ = std::make_unique<Catalog>(std::move(db));
    }

    Catalog& Get() { return *catalog_; }
    // Appends a row to the table (a table, never a view: ParamList.DB, Material.db).
    void Add(const char* table, FieldList fields) {
        Table& t = catalog_->Db().OpenTable(table);
        t.Insert();
        for (const auto& [name, value] : fields) t.SetField(name, value);
        t.Post();
    }

private:
    // In memory: every table created and every row added is a synced, sealed commit.
    TempFolder folder_{TempFolder::Medium::Ram};
    std::unique_ptr<Catalog> catalog_;
};

}  // namespace dvk::test
