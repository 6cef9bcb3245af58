#pragma once
// AppContext: what one run of the desktop program holds from start-up to the end: the
// options, the path set, the settings, the open databases and, once the catalog is open, the
// Workspace the documents work in. Created by the program entry (or a test) and passed by
// reference to the main window and whatever it creates.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/display_formats.h"
#include "app/setup.h"
#include "catalog/catalog.h"
#include "catalog/config/command_line.h"
#include "catalog/config/path_set.h"
#include "catalog/workspace.h"

namespace dvk {

class KeyStore;

// The databases a run keeps open: the vendor catalog with its tables and the report catalog.
// Either is missing when it could not be opened.
struct DataModules {
    std::unique_ptr<Catalog> catalog;
    std::unique_ptr<Database> report;
};

struct AppContext {
    AppContext(Prompt& promptRef, const Clock& clockRef, KeyStore& keysRef)
        : prompt(promptRef), clock(clockRef), keys(keysRef) {}

    Prompt& prompt;
    const Clock& clock;
    KeyStore& keys;
    std::filesystem::path programDir;  // folder of the program file
    std::filesystem::path shippedDir;  // demo catalog, demo orders, report templates
    CommandLineOptions options;
    std::vector<std::string> documents;  // files named on the command line, opened after start
    PathSet paths;
    std::unique_ptr<TdvkSetup> setup;
    DataModules data;
    std::unique_ptr<Workspace> workspace;  // exists while the catalog is open
    DisplayFormats formats;
};

}  // namespace dvk
