#pragma once
// Configurations: named sets of folders (catalog, data, reports, scratch) kept as subkeys of
// the configuration key of the per-user key store, one of which the user picks at every start.
// Every message is shown through the Prompt; callers only look at the results.
//
// Start-up order: ReadLastTempDir, RemovePreviousTempDir, LoadConfiguration (ends start-up on
// false); at process end SaveLastTempDir.
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/config/path_set.h"

namespace dvk {

class KeyStore;
class Prompt;

// The program's key (settings live here) and the configuration key below it.
inline constexpr std::string_view kProgramKey = "\\SoftWare\\Kelmor\\Dorvani\\Diduvuvud380";
inline constexpr std::string_view kConfigKey =
    "\\SoftWare\\Kelmor\\Dorvani\\Diduvuvud380\\DBConfig\\KVR";

struct ConfigChoice {
    bool accepted = false;
    std::string name;
    bool listEmpty = true;
};

// Offers the subkeys of configKey, in the store's order, in the chooser (caption
// "Конфигурация"), opened on the one named by the key's "DefaultConfig" value (letter case
// ignored), else on the first; the chooser is shown even for a single configuration and
// never for none. The names in leftOut are not offered (listEmpty when none is left). Raises
// dvk::Error when the store cannot be read.
ConfigChoice ChooseConfiguration(const KeyStore& keys, std::string_view configKey, Prompt& prompt,
                                 const std::vector<std::string>& leftOut = {});

// Runs the chooser and fills paths (cleared first) from the chosen configuration; creates
// this run's numbered scratch folder TempDir below DVKTempDir, or below defaultTempBase when
// the configuration names none. Returns false, after showing why, when no configuration is
// installed, the chosen one is gone or the store cannot be read; false without a message when
// the user cancels. A scratch folder that cannot be created does not fail the load.
// A configuration whose catalog folder is gone is named in an error and the chooser offers the
// others. With only given, that configuration is loaded without the chooser.
[[nodiscard]] bool LoadConfiguration(const KeyStore& keys, Prompt& prompt, std::mt19937& random,
                                     const std::filesystem::path& defaultTempBase, PathSet& paths,
                                     std::string_view only = {});

// The previous run's scratch folder, read at process start (the configuration key is created
// when missing). A failure is shown and reads as "".
std::string ReadLastTempDir(KeyStore& keys, Prompt& prompt);

// Removes the previous run's scratch folder. Only a folder whose name is a run number (what
// LoadConfiguration makes) is removed, so a damaged stored value can never delete a user's
// folder. Returns false when the folder stays on disk.
bool RemovePreviousTempDir(const std::string& lastTempDir, Prompt& prompt);

// Records this run's scratch folder for removal at the next start; a failure is shown.
void SaveLastTempDir(KeyStore& keys, const PathSet& paths, Prompt& prompt);

}  // namespace dvk
