#pragma once
// Which store holds the registry of a configuration: the database server its RegistryServer
// names (a connection string; the password from RegistryPassword, else from the user's
// ~/.pgpass), or, without one, the local store in RegistryDir, so that a single workstation
// needs no server.
#include <memory>

#include "common/progress.h"
#include "documents/registry_store.h"

namespace dvk {

class Prompt;
struct PathSet;

// Opens the configured store. Errors: the store's own (no registry folder set, a server that
// cannot be reached or refuses the login), as dvk::Error.
std::unique_ptr<RegistryStore> OpenRegistryStore(const PathSet& paths, Prompt& prompt,
                                                 Progress& progress = NoProgress());

}  // namespace dvk
