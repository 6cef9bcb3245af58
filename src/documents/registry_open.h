#pragma once
// Which store holds the registry of a configuration: the database server its RegistryServer
// names (a connection string; the password from RegistryPassword, else from the user's
// ~/.pgpass), or, without one, the local store in RegistryDir, so that a single workstation
// needs no server.
//
// A registry named by a single value (the command-line tool's REG) is chosen by its form: an
// existing folder is the local store of that folder; a value with "=" ("host=... dbname=...")
// or starting with "postgres://" or "postgresql://" is a connection string, whose password
// libpq takes from the string, PGPASSWORD or ~/.pgpass.
#include <memory>
#include <string>

#include "common/progress.h"
#include "documents/registry_store.h"

namespace dvk {

class Prompt;
struct PathSet;

// Opens the configured store. Errors: the store's own (no registry folder set, a server that
// cannot be reached or refuses the login), as dvk::Error.
std::unique_ptr<RegistryStore> OpenRegistryStore(const PathSet& paths, Prompt& prompt,
                                                 Progress& progress = NoProgress());

enum class RegistryKind { Folder, Server, Unknown };
[[nodiscard]] RegistryKind RegistryKindOf(const std::string& reg);

// "Папка реестра [<reg>] не найдена; ...": what is said of a value of neither form. A value
// that looks like a mistyped address (it has "://") is not repeated: it may hold a password.
[[nodiscard]] std::string UnknownRegistryText(const std::string& reg);

// Opens the registry reg names. Errors: a value of neither form (UnknownRegistryText), and
// those of OpenRegistryStore.
std::unique_ptr<RegistryStore> OpenRegistryAt(const std::string& reg, Prompt& prompt,
                                              Progress& progress = NoProgress());

}  // namespace dvk
