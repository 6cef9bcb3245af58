/*
 * Chooses and opens the store that holds the registry. OpenRegistryStore works from the
 * configuration, where a non-empty server value takes precedence over the folder. OpenRegistryAt
 * works from a single value, using the kind RegistryKindOf assigns to it. UnknownRegistryText
 * builds the message thrown for a value of neither kind.
 */
#include "documents/registry_open.h"

#include <filesystem>
#include <system_error>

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

RegistryKind RegistryKindOf(const std::string& reg) {
    std::error_code ec;
    // The folder test comes first, so an existing folder whose name has "=" is still a folder. The
    // error_code overload makes an unreadable path count as no folder instead of throwing.
    if (!reg.empty() && std::filesystem::is_directory(reg, ec)) return RegistryKind::Folder;
    if (reg.find('=') != std::string::npos || reg.starts_with("postgres://") ||
        reg.starts_with("postgresql://"))
        return RegistryKind::Server;
    return RegistryKind::Unknown;
}

std::string UnknownRegistryText(const std::string& reg) {
    const std::string shown = reg.find("://") == std::string::npos ? " [" + reg + "]" : "";
    return "Папка реестра" + shown +
           " не найдена; укажите папку реестра или строку подключения к серверу реестра "
           "(\"host=... dbname=...\" или \"postgresql://...\")";
}

std::unique_ptr<RegistryStore> OpenRegistryAt(const std::string& reg, Prompt& prompt,
                                              Progress& progress) {
    switch (RegistryKindOf(reg)) {
        case RegistryKind::Folder:
            return std::make_unique<LocalRegistryStore>(reg, prompt, progress);
        case RegistryKind::Server:
            // An empty password leaves it to the connection string, PGPASSWORD or ~/.pgpass.
            return OpenPgRegistryStore(reg, "");
        case RegistryKind::Unknown:
            break;
    }
    // Only RegistryKind::Unknown leaves the switch and reaches this line.
    throw Error(UnknownRegistryText(reg));
}

}  // namespace dvk
