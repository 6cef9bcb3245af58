/*
 * Loads a configuration's folders into a PathSet and manages the per-run scratch folder.
 * LoadConfiguration loops over ChooseConfiguration, dropping each configuration whose catalog
 * folder is gone, until one loads or the user stops. MakeTempDir gives every run a fresh numbered
 * folder. At the next start only a folder with such a numeric name may be deleted.
 */
#include "catalog/config/configuration.h"

#include <algorithm>

#include "catalog/config/key_store.h"
#include "catalog/paths.h"
#include "common/error.h"
#include "common/prompt.h"
#include "common/text.h"

namespace dvk {
namespace fs = std::filesystem;
namespace {

constexpr const char* kNoPaths =
    "В системе не установлены пути доступа к базам данных!\r\nИнсталлируйте заново программу!";

std::string ConfigSubkey(std::string_view name) {
    return std::string(kConfigKey) + "\\" + std::string(name);
}

// A fresh numbered folder below base; a number already taken (another running instance, a
// leftover) is drawn again, so a run never shares its scratch folder.
std::string MakeTempDir(const std::string& base, std::mt19937& random) {
    // The range 0..999999 matches IsRunNumber's limit of six digits, so every folder made here can
    // be removed at the next start.
    std::uniform_int_distribution<int> draw(0, 999999);
    std::error_code ec;
    // A failure is ignored here; create_directory below then fails with ec set and the loop stops.
    fs::create_directories(base, ec);
    std::string dir;
    for (int attempt = 0; attempt < 100; ++attempt) {
        dir = base + "/" + std::to_string(draw(random));
        // Returns false without error when the name is taken, so another number is drawn; after
        // 100 taken numbers the last name drawn is returned as is.
        if (fs::create_directory(dir, ec)) {
            fs::permissions(dir, fs::perms::owner_all, ec);
            break;
        }
        if (ec) break;  // the base itself is unusable: keep the name, the store reports it
    }
    return dir;
}

// Accepts 1 to 6 ASCII digits, e.g. "48213", but not "" or "1234567".
bool IsRunNumber(const std::string& name) {
    return !name.empty() && name.size() <= 6 &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

ConfigChoice ChooseConfiguration(const KeyStore& keys, std::string_view configKey, Prompt& prompt,
                                 const std::vector<std::string>& leftOut) {
    ConfigChoice choice;
    // Returns the default choice: not accepted, with listEmpty true. LoadConfiguration reports
    // this as no configuration installed.
    if (!keys.KeyExists(configKey)) return choice;
    auto names = keys.SubKeys(configKey);
    // leftOut is matched with exact letter case, unlike the DefaultConfig lookup below.
    std::erase_if(names, [&](const std::string& n) {
        return std::find(leftOut.begin(), leftOut.end(), n) != leftOut.end();
    });
    choice.listEmpty = names.empty();
    if (names.empty()) return choice;
    const std::string preferred = keys.ReadString(configKey, "DefaultConfig");
    const auto it = std::find_if(names.begin(), names.end(),
                                 [&](const std::string& n) { return SameTextCI(n, preferred); });
    // Example: names {A, B, C} with DefaultConfig "b" preselect row 1; a DefaultConfig matching no
    // name preselects row 0.
    const int preselected = it == names.end() ? 0 : static_cast<int>(it - names.begin());
    std::vector<std::vector<std::string>> rows;
    for (const auto& name : names) rows.push_back({name});
    const int row =
        prompt.ChooseRow("Конфигурация", "Конфигурация", {"Конфигурация"}, rows, preselected);
    // A result outside the list, such as a negative one, leaves accepted false and listEmpty
    // false, which the caller takes as a silent cancel.
    if (row < 0 || row >= static_cast<int>(names.size())) return choice;
    choice.accepted = true;
    choice.name = names[static_cast<size_t>(row)];
    return choice;
}

bool LoadConfiguration(const KeyStore& keys, Prompt& prompt, std::mt19937& random,
                       const fs::path& defaultTempBase, PathSet& paths, std::string_view only) {
    // paths is assigned only on success, so every false return leaves it cleared.
    paths = PathSet{};
    std::vector<std::string> vanished;
    try {
        for (;;) {
            // With only given, the name counts as accepted without the chooser; listEmpty false
            // keeps it from reading as an empty list.
            ConfigChoice choice{true, std::string(only), false};
            if (only.empty()) choice = ChooseConfiguration(keys, kConfigKey, prompt, vanished);
            if (!choice.listEmpty && !choice.accepted) return false;
            // Every configuration left lost its catalog, and each was named as it went.
            if (choice.listEmpty && !vanished.empty()) return false;
            // An empty list with nothing dropped, or an empty chosen name, means nothing usable is
            // installed.
            if (choice.listEmpty || choice.name.empty()) {
                prompt.ShowError(kNoPaths);
                return false;
            }
            const std::string key = ConfigSubkey(choice.name);
            // Reached mainly through only, whose name is not checked against the list.
            if (!keys.KeyExists(key)) {
                prompt.ShowError("Ошибка открытия конфигурации " + choice.name +
                                 "!\r\nУказанная конфигурация не числиться в списке.");
                return false;
            }
            PathSet loaded;
            loaded.CatalogDir = NormalizeDirValue(keys.ReadString(key, "DVKCatalogDir"));
            std::error_code ec;
            // An empty DVKCatalogDir passes. A named folder that is not a directory, or cannot be
            // checked, rejects the configuration.
            if (!loaded.CatalogDir.empty() && !fs::is_directory(loaded.CatalogDir, ec)) {
                prompt.ShowError("Папка каталога конфигурации " + choice.name + " не найдена:\r\n" +
                                 loaded.CatalogDir +
                                 (only.empty() ? "\r\nВыберите другую конфигурацию." : ""));
                if (!only.empty()) return false;
                // Left out of the next offer; when none remain, the listEmpty check ends the load
                // without a second message.
                vanished.push_back(choice.name);
                continue;
            }
            loaded.ServerDir = NormalizeDirValue(keys.ReadString(key, "DVKServerName"));
            loaded.ReportDir = NormalizeDirValue(keys.ReadString(key, "DVKReportDir"));
            loaded.RegistryServer = Trim(keys.ReadString(key, "RegistryServer"));
            loaded.RegistryPassword = keys.ReadString(key, "RegistryPassword");
            std::string tempBase = NormalizeDirValue(keys.ReadString(key, "DVKTempDir"));
            if (tempBase.empty()) tempBase = NormalizeDirValue(defaultTempBase.string());
            // Runs before TempDir is set, so it sees the folders read above with TempDir still
            // empty.
            DeriveWorkingPaths(loaded);
            loaded.TempDir = MakeTempDir(tempBase, random);
            // SaveLastTempDir records this value for removal at the next start.
            loaded.LastTempDir = loaded.TempDir;
            loaded.ConfigName = choice.name;
            paths = std::move(loaded);
            return true;
        }
    } catch (const std::exception& e) {
        // Any std::exception raised while reading the store ends the load with this message, and
        // paths stays cleared.
        prompt.ShowError(std::string("Ошибка чтения системного реестра!\r\n(") + e.what() + ")");
        return false;
    }
}

std::string ReadLastTempDir(KeyStore& keys, Prompt& prompt) {
    WaitCursor wait(prompt);
    try {
        // The key is created before the read, so a first run reads an empty value instead of
        // failing.
        keys.CreateKey(kConfigKey);
        return keys.ReadString(kConfigKey, "DVKLastTempDir");
    } catch (const std::exception& e) {
        prompt.ShowError(e.what());
        return {};
    }
}

bool RemovePreviousTempDir(const std::string& lastTempDir, Prompt& prompt) {
    std::error_code ec;
    // An empty value or a path that is not an existing folder counts as removed.
    if (lastTempDir.empty() || !fs::is_directory(lastTempDir, ec)) return true;
    // A folder whose last name part is not a run number is kept and reported as still on disk.
    if (!IsRunNumber(fs::path(lastTempDir).filename().string())) return false;
    return RemoveDirectoryTree(lastTempDir, prompt);
}

void SaveLastTempDir(KeyStore& keys, const PathSet& paths, Prompt& prompt) {
    try {
        keys.WriteString(kConfigKey, "DVKLastTempDir", paths.LastTempDir);
    } catch (const std::exception& e) {
        prompt.ShowError(e.what());
    }
}

}  // namespace dvk
