#pragma once
// The shipped demo data for tests: the demo catalog (data/demo-catalog), opened once per test
// program with its prepared store in a temporary folder so that the source tree stays as it
// is, and the demo order and selection files (data/demo-orders).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/import/store_builder.h"
#include "catalog/store/database.h"
#include "support/temp_folder.h"

namespace dvk::test {

inline std::filesystem::path DemoDir(const char* name) {
    return std::filesystem::path(DVK_SOURCE_DIR) / "data" / name;
}

// The demo catalog, imported on first use and kept for the rest of the run.
inline Catalog& DemoCatalog() {
    static TempFolder storeFolder;
    static std::unique_ptr<Catalog> catalog = std::make_unique<Catalog>(Database::Open(
        DemoDir("demo-catalog"), NoProgress(), StorePlace{false, storeFolder.Path()}));
    return *catalog;
}

// The files of data/demo-orders with this extension, in name order.
inline std::vector<std::filesystem::path> DemoFiles(const std::string& extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(DemoDir("demo-orders")))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Whether any row of the table (unfiltered, in key order) satisfies pred.
inline bool AnyRow(Table& table, const std::function<bool(const Table&)>& pred) {
    for (bool ok = table.First(); ok; ok = table.Next())
        if (pred(table)) return true;
    return false;
}

}  // namespace dvk::test
