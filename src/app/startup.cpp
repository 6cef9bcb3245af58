/*
 * The start-up steps run in a fixed order: the options and document parameters are read, the last
 * run's scratch folder is removed, first-start creation is offered when the key store holds no
 * configuration, the configuration is opened and the settings are loaded. Any exception from these
 * steps is shown as an error and ends in false with no settings object.
 */
#include "app/startup.h"

#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"
#include "catalog/config/new_configuration.h"
#include "common/prompt.h"

namespace dvk {
namespace {

// A parameter that names an existing file is a document to open (a double click on an order).
std::vector<std::string> DocumentParams(const std::vector<std::string>& params) {
    std::vector<std::string> files;
    for (const auto& p : params) {
        std::error_code ec;
        // The error_code overload keeps a parameter that names no readable path from throwing, so
        // such a parameter is simply not a document.
        if (std::filesystem::is_regular_file(p, ec)) files.push_back(p);
    }
    return files;
}

}  // namespace

std::filesystem::path FindShippedData(const std::filesystem::path& programDir) {
    std::error_code ec;
    const std::filesystem::path installed = programDir / ".." / "share" / "dorvani";
    // An installed layout is recognised by its demo catalog folder. Otherwise a build that defines
    // the source data folder uses that, and any other build falls back to the installed path.
    if (std::filesystem::is_directory(installed / "demo-catalog", ec))
        return installed.lexically_normal();
#ifdef DVK_SOURCE_DATA_DIR
    return DVK_SOURCE_DATA_DIR;
#else
    return installed.lexically_normal();
#endif
}

bool PrepareRun(AppContext& ctx, const std::vector<std::string>& params, std::mt19937& random,
                const std::filesystem::path& scratchBase, const FirstStart& firstStart) {
    ctx.options = ReadCommandLine(params);
    ctx.documents = DocumentParams(params);
    try {
        const std::string lastTempDir = ReadLastTempDir(ctx.keys, ctx.prompt);
        RemovePreviousTempDir(lastTempDir, ctx.prompt);
        std::string made;
        if (firstStart && ctx.keys.SubKeys(kConfigKey).empty()) {
            made = firstStart();
            if (made.empty()) return false;
        }
        if (!LoadConfiguration(ctx.keys, ctx.prompt, random, scratchBase, ctx.paths, made))
            return false;
        if (ctx.paths.ConfigName == kDemoConfigName && !ctx.shippedDir.empty())
            CompleteDemoReports(ctx.shippedDir, ctx.paths.ReportDir);
        ctx.setup = std::make_unique<TdvkSetup>(ctx.paths, ctx.keys, ctx.prompt);
        if (!ctx.setup->Load()) {
            ctx.prompt.ShowWarning(kNoSettingsFile);
            ctx.setup.reset();
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        ctx.setup.reset();
        ctx.prompt.ShowError(e.what());
        return false;
    }
}

}  // namespace dvk
