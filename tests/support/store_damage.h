#pragma once
// Damage for store files: where the parts of a built store lie (its header, the schema page,
// the pages of an index and of a table's rows) and a byte flipped in place, so that tests can
// show the store is rebuilt from its tables whatever part was hit.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace dvk::test {

struct StoreSpot {
    std::string part;  // what the byte belongs to, for the test's trace
    int64_t offset;
};

// One page's first byte: the page numbered from 1.
inline int64_t PageOffset(int64_t page, int64_t pageSize) { return (page - 1) * pageSize; }

// The spots of a store: its header's magic text and page size, the last byte of the schema
// page (the text of a stored table's definition), and the last bytes of the root pages of the
// index and the table named (a key, and a row's payload, when they fit in one page).
inline std::vector<StoreSpot> StoreSpots(const std::filesystem::path& store,
                                         const std::string& index, const std::string& table) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + store.string());
    const auto single = [&](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        const int64_t value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_finalize(st);
        return value;
    };
    const int64_t pageSize = single("PRAGMA page_size");
    const int64_t indexRoot =
        single("SELECT rootpage FROM sqlite_master WHERE name = '" + index + "'");
    const int64_t tableRoot =
        single("SELECT rootpage FROM sqlite_master WHERE name = '" + table + "'");
    sqlite3_close(db);
    if (indexRoot == 0 || tableRoot == 0) throw std::runtime_error("no such index or table");
    return {{"header: magic text", 0},
            {"header: page size", 16},
            {"schema page", pageSize - 1},
            {"index " + index, PageOffset(indexRoot, pageSize) + pageSize - 1},
            {"rows of " + table, PageOffset(tableRoot, pageSize) + pageSize - 1}};
}

// Flips the low bit of the byte at offset.
inline void FlipByte(const std::filesystem::path& file, int64_t offset) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(offset);
    const int c = f.get();
    f.seekp(offset);
    f.put(static_cast<char>(c ^ 0x01));
}

}  // namespace dvk::test
