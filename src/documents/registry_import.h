#pragma once
// Taking a registry kept as a table file (the Paradox OrderLst.DB of an earlier installation,
// or an OrderLst.csv) into the registry's store, once, without losing a row.
//
// The store of a folder takes the table files in it for sources to rebuild from
// (catalog/store_builder.h): a registry rebuilt from an old file would drop every row written
// since. So before the store is opened such a file is renamed out of the sources' way (to
// "<name>.pending"); once the store is open, the rows of each pending file are added in one
// transaction and the file is renamed to "<name>.imported" (or ".imported~n"), never deleted.
// A process stopped between the two finds the pending file at the next opening and adds it
// then; numbers already present are not added twice.
#include <filesystem>

#include "common/progress.h"

namespace dvk {

class Database;
class Prompt;

// Renames every OrderLst table file of folder to a pending name. A file that cannot be
// renamed raises dvk::Error (the store must not be opened with it in place).
void SetAsideRegistryFiles(const std::filesystem::path& folder);

// Adds the rows of every pending file of folder to the store's OrderLst and renames the file
// to its imported name. Rows whose number the registry holds already (letter case ignored)
// stay only in the kept file, named in a warning. A file that cannot be read is reported
// with its reason and left pending, to be tried again at the next opening.
void ImportPendingRegistryFiles(Database& db, const std::filesystem::path& folder, Prompt& prompt,
                                Progress& progress);

}  // namespace dvk
