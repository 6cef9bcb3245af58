/*
 * Opens the catalog and report databases, then every table in kCatalogTables, and shows each
 * failure through the prompt instead of letting it escape. Only when the catalog and all its
 * tables are open does the database go into a Catalog, with a Workspace built on it. Otherwise the
 * caller finds the catalog or the Workspace unset and not an exception.
 */
#include "app/data_modules.h"

#include <utility>

#include "common/prompt.h"

namespace dvk {
namespace {

struct CatalogTable {
    const char* name;
    const char* fileName;
};
// Each entry pairs the name the table is opened under with the file named in an error message.
// Several names share one file: four of them open from ParamList.DB. The tables open in the order
// listed here.
constexpr CatalogTable kCatalogTables[] = {
    {"COLORSET.DB", "COLORSET.DB"},    {"Currency.DB", "Currency.DB"},
    {"PriceGrp.DB", "PriceGrp.DB"},    {"SysList.DB", "SysList.DB"},
    {"SysColor.db", "SysColor.db"},    {"SysProp.DB", "SysProp.DB"},
    {"SysProf.DB", "SysProf.DB"},      {"Catalog.DB", "Catalog.DB"},
    {"T_MaterialList", "Material.db"}, {"T_FalzList", "ParamList.DB"},
    {"T_DornList", "ParamList.DB"},    {"T_StulpList", "ParamList.DB"},
    {"T_OpenList", "ParamList.DB"},    {"FrnComp.DB", "FrnComp.DB"},
    {"FrnSide.DB", "FrnSide.DB"},      {"FrnItem.DB", "FrnItem.DB"},
    {"FrnSet.DB", "FrnSet.DB"},        {"FrnArt.DB", "FrnArt.DB"},
    {"FrnSchl.DB", "FrnSchl.DB"},      {"FrnDop.DB", "FrnDop.DB"},
    {"FrnAbd.DB", "FrnAbd.DB"},        {"FrnProp.db", "FrnProp.db"},
    {"FrnItoI.DB", "FrnItoI.DB"},
};

// An exception from Database::Open is shown and turned into nullptr, so start-up goes on without
// this database.
std::unique_ptr<Database> OpenDatabase(const std::string& folder, Progress& progress,
                                       Prompt& prompt) {
    try {
        StoreAccess access;
        access.prompt = &prompt;
        return Database::Open(folder, progress, access);
    } catch (const std::exception& e) {
        prompt.ShowError(e.what());
        return nullptr;
    }
}

}  // namespace

Table* OpenTable(Database& db, std::string_view name, std::string_view fileName, Prompt& prompt) {
    try {
        return &db.OpenTable(name);
    } catch (const std::exception& e) {
        prompt.ShowError("Ошибка открытия файла [" + std::string(fileName) + "]\r\n(" + e.what() +
                         ")");
        return nullptr;
    }
}

void OpenDataModules(AppContext& ctx, Progress& progress) {
    auto catalogDb = OpenDatabase(ctx.paths.CatalogDir, progress, ctx.prompt);
    // The report database opens before the catalog check and without progress, so a failed catalog
    // does not keep it from opening.
    ctx.data.report = OpenDatabase(ctx.paths.ReportDir, NoProgress(), ctx.prompt);
    if (!catalogDb) return;
    bool all = true;
    for (const auto& t : kCatalogTables)
        all = OpenTable(*catalogDb, t.name, t.fileName, ctx.prompt) != nullptr && all;
    // After any failed table, catalogDb is destroyed on return and neither the catalog nor the
    // Workspace is set.
    if (!all) return;
    ctx.data.catalog = std::make_unique<Catalog>(std::move(catalogDb));
    // The Workspace is given the Catalog already stored in ctx, so it can only be made after the
    // line above.
    ctx.workspace = std::make_unique<Workspace>(*ctx.data.catalog, ctx.prompt, ctx.clock);
    ctx.workspace->paths = ctx.paths;
}

}  // namespace dvk
