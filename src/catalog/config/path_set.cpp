/*
 * Derives the configuration's working folders from CatalogDir and ServerDir by joining strings
 * with "/", and creates those folders.
 */
#include "catalog/config/path_set.h"

#include <filesystem>

#include "common/text.h"

namespace dvk {

std::string NormalizeDirValue(std::string_view value) {
    std::string dir = Trim(value);
    // Only one separator is removed, and a one-character value such as "/" is kept. For example,
    // "D:\Data\\" becomes "D:\Data\".
    if (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

void DeriveWorkingPaths(PathSet& paths) {
    // The parts are joined as plain strings, so an empty ServerDir gives "/Orders" and the like.
    paths.SettingsFile = paths.CatalogDir + "/DORovadirud.ini";
    paths.OrdersDir = paths.ServerDir + "/Orders";
    paths.SelectionDir = paths.ServerDir + "/Selection";
    paths.RecycledDir = paths.ServerDir + "/Recycled";
    paths.ArchiveDir = paths.ServerDir + "/Archive";
    paths.RegistryDir = paths.ServerDir + "/Registry";
    paths.ExportDir = paths.ServerDir + "/Export";
}

bool CreateWorkingFolders(const PathSet& paths) {
    bool all = true;
    for (const std::string* dir :
         {&paths.ServerDir, &paths.OrdersDir, &paths.RecycledDir, &paths.ArchiveDir,
          &paths.SelectionDir, &paths.ReportDir, &paths.ExportDir}) {
        // Empty values are skipped. A folder that fails does not stop the attempts on the folders
        // after it.
        if (dir->empty()) continue;
        std::error_code ec;
        std::filesystem::create_directories(*dir, ec);
        all = all && std::filesystem::is_directory(*dir, ec);
    }
    return all;
}

}  // namespace dvk
