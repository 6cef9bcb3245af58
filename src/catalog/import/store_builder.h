#pragma once
// The prepared store of a folder (docs/formats/catalog-store.md): where it lives, when it is
// stale, and how a folder's Paradox and CSV tables are imported into it.
//
// A folder's source tables are the files whose name, without regard to case, is a schema
// table's file name ("frnset.db") or its base name with ".csv" ("FrnSet.csv"). Other files
// are ignored. The store records the name, size and modification time of every source it
// was built from; it is stale when that list differs from the folder's current one (a table
// touched, added or removed) or when it was written by another store format.
//
// Building writes a temporary file next to the target and renames it into place only when
// every table has been imported, so a store is never half-built; on any failure the old
// store (if any) stays untouched and the temporary file is removed. The old store is replaced
// only while no other program holds it (its exclusive lock is taken for the rename).
//
// A store that another program holds is waited for (the wait shown through Progress); when
// it is still held after the wait, StoreError (IsBusy) "хранилище занято другой программой".
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalog/store/database_core.h"
#include "common/progress.h"

namespace dvk {

class DatabaseCore;

inline constexpr const char* kStoreFileName = "dorvani.dvkstore";

struct SourceTable {
    std::string TableFile;       // the schema's file name: "FrnSet.DB"
    std::filesystem::path Path;  // the file found: ".../frnset.db" or ".../FrnSet.csv"
    bool IsCsv = false;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;  // modification time, nanoseconds since the epoch
};

// The folder's source tables in schema order. A table present both as Paradox and as CSV, or
// twice in different letter cases, raises dvk::Error naming both files.
[[nodiscard]] std::vector<SourceTable> FindSourceTables(const std::filesystem::path& folder);

enum class StoreState {
    Current,  // sound, of this format, built from exactly these sources
    Stale,    // missing, of another format, unreadable, or built from other sources
    Damaged,  // SQLite finds it corrupt, its seal (store_seal.h) is broken, or it fails the
              // integrity check made after a program ended while writing it
};
// What the store at storeFile is for these sources. A store left unsealed by a write that
// did not end is checked and sealed again here. Raises the busy StoreError only.
[[nodiscard]] StoreState InspectStore(const std::filesystem::path& storeFile,
                                      const std::vector<SourceTable>& sources,
                                      std::chrono::milliseconds wait = kDefaultStoreWait,
                                      Progress& progress = NoProgress());
// InspectStore(...) == StoreState::Current.
bool StoreIsCurrent(const std::filesystem::path& storeFile,
                    const std::vector<SourceTable>& sources);

// The name, size and modification time the store recorded for a table's source file
// (TableFile "Currency.DB"); nullopt when it recorded none (the table belongs to the store).
[[nodiscard]] std::optional<SourceTable> RecordedSource(DatabaseCore& db,
                                                        const std::string& tableFile);
// Records a source's present state, after the program wrote the file itself, so that the
// store does not count itself stale. Meant to run inside the store's write transaction.
void RecordSource(DatabaseCore& db, const SourceTable& source);
// Removes the temporary files (<store>.tmp<pid>) that builds of storeFile killed before they
// ended left behind: those whose process is gone, or that nobody has written for an hour.
// A file some process holds locked (a build under way, from this machine or another) stays.
void RemoveStaleBuilds(const std::filesystem::path& storeFile);

// What decides where a folder's store goes.
struct StorePlace {
    bool FolderWritable = true;
    std::filesystem::path CacheFolder;  // where stores of read-only folders go
};
// The machine's answer: whether this process may write the folder (access(2)), and
// $XDG_CACHE_HOME/dorvani, else ~/.cache/dorvani.
StorePlace DefaultStorePlace(const std::filesystem::path& folder);

// Where the folder's store is read from: <folder>/dorvani.dvkstore when it is current or the
// folder can be written; otherwise <CacheFolder>/<hash>.dvkstore, the hash (16 hex digits)
// made from the folder's absolute path.
std::filesystem::path ResolveStoreFile(const std::filesystem::path& folder,
                                       const std::vector<SourceTable>& sources,
                                       const StorePlace& place);

// Imports the sources into a new store at storeFile (temporary file + rename). Tables that an
// existing store at storeFile holds without a source (created in the store) are carried over.
// Reports one step per imported row through progress and stops with dvk::Error when it is
// cancelled. A damaged table file, a CSV header naming an unknown field or a bad value raise
// dvk::Error naming the file and the table.
void BuildStore(const std::vector<SourceTable>& sources, const std::filesystem::path& storeFile,
                Progress& progress, std::chrono::milliseconds wait = kDefaultStoreWait);

}  // namespace dvk
