#include "app/startup.h"

#include "catalog/config/configuration.h"
#include "common/prompt.h"

namespace dvk {
namespace {

// A parameter that names an existing file is a document to open (a double click on an order).
std::vector<std::string> DocumentParams(const std::vector<std::string>& params) {
    std::vector<std::string> files;
    for (const auto& p : params) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) files.push_back(p);
    }
    return files;
}

}  // namespace

bool PrepareRun(AppContext& ctx, const std::vector<std::string>& params, std::mt19937& random,
                const std::filesystem::path& scratchBase) {
    ctx.options = ReadCommandLine(params);
    ctx.documents = DocumentParams(params);
    try {
        const std::string lastTempDir = ReadLastTempDir(ctx.keys, ctx.prompt);
        RemovePreviousTempDir(lastTempDir, ctx.prompt);
        if (!LoadConfiguration(ctx.keys, ctx.prompt, random, scratchBase, ctx.paths)) return false;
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
