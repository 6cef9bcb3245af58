#pragma once
// PathSet: the folders of the chosen configuration, fixed after start-up and held by the
// Workspace. Every value is empty until LoadConfiguration succeeds; folders carry no
// trailing separator.
#include <string>
#include <string_view>

namespace dvk {

struct PathSet {
    std::string ConfigName;
    std::string CatalogDir;    // catalog tables; folder of the settings file
    std::string ServerDir;     // root of the working folders below
    std::string ReportDir;     // report catalog and templates
    std::string TempDir;       // this run's private scratch folder
    std::string LastTempDir;   // scratch folder to remove at the next start
    std::string SettingsFile;  // CatalogDir/DORovadirud.ini
    std::string OrdersDir;     // ServerDir/Orders: order files, base of stored order paths
    std::string SelectionDir;  // ServerDir/Selection
    std::string RecycledDir;   // ServerDir/Recycled
    std::string ArchiveDir;    // ServerDir/Archive
    std::string RegistryDir;   // ServerDir/Registry: the order registry table
    std::string ExportDir;     // ServerDir/Export: supplier export files
    // The order registry's database server (a connection string); empty: the registry is
    // the local store in RegistryDir. The password beside it is never shown or logged.
    std::string RegistryServer;
    std::string RegistryPassword;
};

// A folder value as the store holds it: blanks and control characters trimmed at both ends,
// then one trailing separator ("/" or "\") removed, so "D:\Data\\" keeps one backslash.
// The root folder "/" stays as it is.
std::string NormalizeDirValue(std::string_view value);

// Fills SettingsFile and the working folders from CatalogDir and ServerDir.
void DeriveWorkingPaths(PathSet& paths);

// Creates, in this order, every one of ServerDir, OrdersDir, RecycledDir, ArchiveDir,
// SelectionDir, ReportDir and ExportDir that is set and missing, with its parents. CatalogDir
// and RegistryDir are never created. A folder that cannot be created is left missing (the
// work that needs it reports it); returns whether all of them exist afterwards.
bool CreateWorkingFolders(const PathSet& paths);

}  // namespace dvk
