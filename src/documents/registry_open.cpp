#include "documents/registry_open.h"

#include "catalog/config/path_set.h"
#include "common/error.h"
#include "documents/registry_local.h"
#include "documents/registry_pg.h"

namespace dvk {

std::unique_ptr<RegistryStore> OpenRegistryStore(const PathSet& paths, Prompt& prompt,
                                                 Progress& progress) {
    if (!paths.RegistryServer.empty())
        return OpenPgRegistryStore(paths.RegistryServer, paths.RegistryPassword);
    return std::make_unique<LocalRegistryStore>(paths.RegistryDir, prompt, progress);
}

}  // namespace dvk
