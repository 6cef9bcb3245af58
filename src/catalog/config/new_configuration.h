#pragma once
// Configurations the program makes itself when the user has none: the Demo configuration from
// the shipped data, or one over a folder of the vendor's tables. Both live under the user's
// data folder (<dataRoot>/dorvani/<name>: Data, Reports, and Catalog when the tables are
// copied). Making one is three steps: Plan* checks the input and makes the folders,
// CreateConfiguration imports the catalog and only then writes the configuration's key, so a
// folder that fails the import leaves no configuration behind.
//
// The shipped data folder holds demo-catalog/, demo-config/DORovadirud.ini, demo-orders/ and
// reports/. Files already in place are never overwritten: an older Demo configuration keeps
// the user's changes and gains only what it lacks.
#include <filesystem>
#include <string>

#include "common/progress.h"

namespace dvk {

class KeyStore;

inline constexpr const char* kDemoConfigName = "Demo";

struct ConfigurationPlan {
    std::string Name;
    std::filesystem::path CatalogDir;
    std::filesystem::path ServerDir;
    std::filesystem::path ReportDir;
    std::filesystem::path Home;  // removed again when the import fails, if made by the plan
    bool HomeIsNew = false;
};

// The folders of the Demo configuration filled from the shipped data: the demo catalog with
// its settings file, the report templates, the demo orders in Orders and the demo selection
// in Selection (its items name the orders relative to that folder).
ConfigurationPlan PlanDemoConfiguration(const std::filesystem::path& shipped,
                                        const std::filesystem::path& dataRoot);

// A configuration over the vendor's folder: the folder itself is its catalog when this
// process may write there, else the tables are copied into <home>/Catalog. A settings file is
// made when the catalog has none. Raises dvk::Error before anything is made when the name is
// empty, holds "\" or "/", or is taken, or when the folder lacks a required table (the message
// names every missing one).
ConfigurationPlan PlanFolderConfiguration(const KeyStore& keys, const std::string& name,
                                          const std::filesystem::path& folder,
                                          const std::filesystem::path& shipped,
                                          const std::filesystem::path& dataRoot);

// Imports the catalog (progress shown, cancel honoured), then writes the configuration's key.
// On failure removes the home folder the plan made and passes the dvk::Error on.
void CreateConfiguration(KeyStore& keys, const ConfigurationPlan& plan, Progress& progress);

// Adds the shipped report templates a Demo configuration made by an older version lacks.
void CompleteDemoReports(const std::filesystem::path& shipped, const std::string& reportDir);

}  // namespace dvk
