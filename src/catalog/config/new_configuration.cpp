/*
 * Makes a new configuration's folders and records it in the key store. HomePlan fixes the home
 * folder with its Data and Reports folders under dataRoot and notes whether home existed. The Plan
 * functions then fill these folders. CreateConfiguration opens the catalog before it writes the
 * configuration's key. Each filling step runs inside RemovingNewHomeOnFailure, which deletes the
 * home folder only when the plan found it absent and then rethrows. Copying never replaces a file
 * that is already in place.
 */
#include "catalog/config/new_configuration.h"

#include <unistd.h>

#include "catalog/catalog.h"
#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/system_error.h"
#include "common/text.h"

namespace dvk {
namespace fs = std::filesystem;
namespace {

// DeriveWorkingPaths appends the same file name to CatalogDir.
constexpr const char* kSettingsName = "DORovadirud.ini";

// create_directories reports no error for a folder that already exists, so this throws only when
// the folder could not be made.
void MakeFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        throw Error("Не удалось создать папку [" + dir.string() + "]\r\n(" + SystemErrorText(ec) +
                    ")");
}

// Copies the regular files of from (only those with the extension ext, upper case, when
// given) into to; a file already there is kept as it is.
void CopyMissingFiles(const fs::path& from, const fs::path& to, const std::string& ext = {}) {
    MakeFolder(to);
    std::error_code ec;
    // A folder that cannot be opened yields no entries, and its error is raised after the loop. An
    // entry whose type cannot be read is skipped.
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        // The extension is upper-cased before the comparison, so ext must be given in upper case.
        // For example, ".DFO370" matches a file ending in ".dfo370".
        if (!ext.empty() && UpperCase(entry.path().extension().string()) != ext) continue;
        const fs::path target = to / entry.path().filename();
        // A file already in the target is kept. This is what lets a later run top up an older
        // configuration without losing the user's changes.
        if (fs::exists(target, ec)) continue;
        fs::copy_file(entry.path(), target, ec);
        if (ec)
            throw Error("Не удалось скопировать файл [" + entry.path().string() + "] в папку [" +
                        to.string() + "]\r\n(" + SystemErrorText(ec) + ")");
    }
    if (ec)
        throw Error("Не удалось прочитать папку [" + from.string() + "]\r\n(" +
                    SystemErrorText(ec) + ")");
}

// HomeIsNew is recorded before anything is made, and RemovingNewHomeOnFailure relies on it to
// leave an existing home alone. An exists check that fails counts as absent.
ConfigurationPlan HomePlan(const std::string& name, const fs::path& dataRoot) {
    ConfigurationPlan plan;
    plan.Name = name;
    plan.Home = dataRoot / "dorvani" / name;
    std::error_code ec;
    plan.HomeIsNew = !fs::exists(plan.Home, ec);
    plan.ServerDir = plan.Home / "Data";
    plan.ReportDir = plan.Home / "Reports";
    return plan;
}

// Blank names and names holding either separator are refused, because the name becomes both a key
// name under kConfigKey and a folder name under dataRoot. A name already present in the store is
// refused too.
void CheckName(const KeyStore& keys, const std::string& name) {
    if (Trim(name).empty() || name.find_first_of("\\/") != std::string::npos)
        throw Error(
            "Название конфигурации не может быть пустым и не может содержать знаков \\ и /");
    if (keys.KeyExists(std::string(kConfigKey) + "\\" + name))
        throw Error("Конфигурация " + name + " уже есть: выберите другое название");
}

// This is the POSIX access check for write permission, made with the process's real ids.
bool CanWrite(const fs::path& folder) { return ::access(folder.c_str(), W_OK) == 0; }

// The vendor's tables and settings file copied into catalog, for a folder this process may not
// write to; returns catalog.
fs::path CopyTables(const std::vector<SourceTable>& sources, const fs::path& folder,
                    const fs::path& catalog) {
    MakeFolder(catalog);
    std::error_code ec;
    for (const SourceTable& s : sources) {
        // skip_existing keeps a table already copied by an earlier attempt. Any other copy failure
        // is raised.
        fs::copy_file(s.Path, catalog / s.Path.filename(), fs::copy_options::skip_existing, ec);
        if (ec)
            throw Error("Не удалось скопировать файл [" + s.Path.string() + "]\r\n(" +
                        SystemErrorText(ec) + ")");
    }
    // The settings file is copied only when the vendor folder has one, and a failed copy is not
    // raised. CreateConfiguration later writes an empty settings file when the catalog still lacks
    // one.
    const fs::path settings = folder / kSettingsName;
    if (fs::is_regular_file(settings, ec))
        fs::copy_file(settings, catalog / kSettingsName, fs::copy_options::skip_existing, ec);
    return catalog;
}

// A copy that failed halfway would otherwise stay, and since files already in place are never
// copied again, a later try would take the broken file for the user's own.
template <typename Fill>
void RemovingNewHomeOnFailure(const ConfigurationPlan& plan, Fill fill) {
    // The error from remove_all is ignored so that the original exception is the one rethrown.
    try {
        fill();
    } catch (...) {
        std::error_code ec;
        if (plan.HomeIsNew) fs::remove_all(plan.Home, ec);
        throw;
    }
}

}  // namespace

ConfigurationPlan PlanDemoConfiguration(const fs::path& shipped, const fs::path& dataRoot) {
    ConfigurationPlan plan = HomePlan(kDemoConfigName, dataRoot);
    // The Demo catalog always lives inside home, and the catalog tables and the settings file are
    // copied into the same folder.
    plan.CatalogDir = plan.Home / "Catalog";
    RemovingNewHomeOnFailure(plan, [&] {
        CopyMissingFiles(shipped / "demo-catalog", plan.CatalogDir);
        CopyMissingFiles(shipped / "demo-config", plan.CatalogDir);
        CopyMissingFiles(shipped / "reports", plan.ReportDir);
        // Both steps read the same shipped folder and split it by extension: order files go to
        // Orders and selection files to Selection.
        CopyMissingFiles(shipped / "demo-orders", plan.ServerDir / "Orders", ".DFO370");
        CopyMissingFiles(shipped / "demo-orders", plan.ServerDir / "Selection", ".DFS370");
        MakeFolder(plan.ServerDir / "Registry");
    });
    return plan;
}

ConfigurationPlan PlanFolderConfiguration(const KeyStore& keys, const std::string& name,
                                          const fs::path& folder, const fs::path& shipped,
                                          const fs::path& dataRoot) {
    CheckName(keys, name);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw Error("Папка [" + folder.string() + "] не найдена");
    const std::vector<SourceTable> sources = FindSourceTables(folder);
    RequireCatalogTables(folder, sources);
    ConfigurationPlan plan = HomePlan(name, dataRoot);
    // fs::absolute resolves a relative folder against the current directory. This absolute folder
    // stays the catalog unless the write check below replaces it with a copy.
    plan.CatalogDir = fs::absolute(folder, ec);
    RemovingNewHomeOnFailure(plan, [&] {
        MakeFolder(plan.Home);
        // When this process cannot write to the vendor folder, CatalogDir is switched to the copy
        // in home/Catalog.
        if (!CanWrite(folder)) plan.CatalogDir = CopyTables(sources, folder, plan.Home / "Catalog");
        CopyMissingFiles(shipped / "reports", plan.ReportDir);
    });
    return plan;
}

void CreateConfiguration(KeyStore& keys, const ConfigurationPlan& plan, Progress& progress) {
    RemovingNewHomeOnFailure(plan, [&] {
        // The catalog is opened before any key is written, so an exception from Catalog::Open
        // leaves nothing in the store.
        Catalog::Open(plan.CatalogDir, progress);
        // A settings file of its own, empty: every value starts from its default.
        std::error_code ec;
        if (const fs::path settings = plan.CatalogDir / kSettingsName; !fs::exists(settings, ec))
            WriteFileAtomically(settings, "[Firm]\r\n");
        // The configuration's key holds the three folders as strings, and its temp folder value is
        // left empty.
        const std::string key = std::string(kConfigKey) + "\\" + plan.Name;
        keys.WriteString(key, "DVKCatalogDir", plan.CatalogDir.string());
        keys.WriteString(key, "DVKServerName", plan.ServerDir.string());
        keys.WriteString(key, "DVKReportDir", plan.ReportDir.string());
        keys.WriteString(key, "DVKTempDir", "");
    });
}

void CompleteDemoReports(const fs::path& shipped, const std::string& reportDir) {
    std::error_code ec;
    // Returns quietly when there is no report folder or no shipped reports folder.
    if (reportDir.empty() || !fs::is_directory(shipped / "reports", ec)) return;
    try {
        CopyMissingFiles(shipped / "reports", reportDir);
    } catch (const std::exception&) {
        // Missing templates only make the report list shorter; the run goes on without them.
    }
}

}  // namespace dvk
