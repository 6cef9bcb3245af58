/*
 * The catalog's tables are opened into named members, and an open failure becomes an error that
 * names the table file. The file names a catalog folder must hold are also listed, so a folder's
 * sources can be checked before it is opened. RequiredCatalogTables has to name the same files the
 * constructor opens, with a view counted as the table it shows; otherwise a missing table would
 * pass the check and fail only at opening.
 */
#include "catalog/catalog.h"

#include <algorithm>

#include "common/error.h"

namespace dvk {
namespace {

// fileName names the table in the message; for a view it is the table the view shows.
Table& OpenCatalogTable(Database& db, const char* name, const char* fileName = nullptr) {
    try {
        // A view opens under its own name, such as T_FalzList; only the message uses the file name
        // passed in.
        return db.OpenTable(name);
    } catch (const Error& e) {
        // The store's own message is kept in parentheses, after the file name and a line break.
        throw Error(std::string("Ошибка открытия файла [") + (fileName ? fileName : name) +
                    "]\r\n(" + e.what() + ")");
    }
}

}  // namespace

// The members are initialised in declaration order, which is the order of opening.
Catalog::Catalog(std::unique_ptr<Database> db)
    : db_(std::move(db)),
      ColorSet(OpenCatalogTable(*db_, "COLORSET.DB")),
      Currency(OpenCatalogTable(*db_, "Currency.DB")),
      PriceGrp(OpenCatalogTable(*db_, "PriceGrp.DB")),
      SysList(OpenCatalogTable(*db_, "SysList.DB")),
      SysColor(OpenCatalogTable(*db_, "SysColor.db")),
      SysProp(OpenCatalogTable(*db_, "SysProp.DB")),
      SysProf(OpenCatalogTable(*db_, "SysProf.DB")),
      Articles(OpenCatalogTable(*db_, "Catalog.DB")),
      Material(OpenCatalogTable(*db_, "T_MaterialList", "Material.db")),
      FalzList(OpenCatalogTable(*db_, "T_FalzList", "ParamList.DB")),
      DornList(OpenCatalogTable(*db_, "T_DornList", "ParamList.DB")),
      StulpList(OpenCatalogTable(*db_, "T_StulpList", "ParamList.DB")),
      OpenList(OpenCatalogTable(*db_, "T_OpenList", "ParamList.DB")),
      FrnComp(OpenCatalogTable(*db_, "FrnComp.DB")),
      FrnSide(OpenCatalogTable(*db_, "FrnSide.DB")),
      FrnItem(OpenCatalogTable(*db_, "FrnItem.DB")),
      FrnSet(OpenCatalogTable(*db_, "FrnSet.DB")),
      FrnArt(OpenCatalogTable(*db_, "FrnArt.DB")),
      FrnSchl(OpenCatalogTable(*db_, "FrnSchl.DB")),
      FrnDop(OpenCatalogTable(*db_, "FrnDop.DB")),
      FrnAbd(OpenCatalogTable(*db_, "FrnAbd.DB")),
      FrnProp(OpenCatalogTable(*db_, "FrnProp.db")),
      FrnItoI(OpenCatalogTable(*db_, "FrnItoI.DB")),
      Columns(FrnArt, FrnItoI, FrnSchl, FrnDop, FrnAbd),
      Facts(*db_) {}

std::unique_ptr<Catalog> Catalog::Open(const std::filesystem::path& folder, Progress& progress,
                                       Prompt* prompt) {
    // Only the prompt is set in the access options; every other option keeps its default.
    StoreAccess access;
    access.prompt = prompt;
    // Database::Open does any import or rebuild first; the constructor then opens every table, so
    // the returned catalog is fully open.
    return std::make_unique<Catalog>(Database::Open(folder, progress, access));
}

const std::vector<std::string>& RequiredCatalogTables() {
    // Kept beside the constructor above, which opens exactly these.
    static const std::vector<std::string> tables = {
        "COLORSET.DB", "Currency.DB", "PriceGrp.DB", "SysList.DB",  "SysColor.db",
        "SysProp.DB",  "SysProf.DB",  "Catalog.DB",  "Material.db", "ParamList.DB",
        "FrnComp.DB",  "FrnSide.DB",  "FrnItem.DB",  "FrnSet.DB",   "FrnArt.DB",
        "FrnSchl.DB",  "FrnDop.DB",   "FrnAbd.DB",   "FrnProp.db",  "FrnItoI.DB"};
    return tables;
}

std::vector<std::string> MissingCatalogTables(const std::vector<SourceTable>& sources) {
    std::vector<std::string> missing;
    // The comparison is exact, letter case included, so a source named "catalog.db" does not stand
    // for "Catalog.DB".
    for (const std::string& table : RequiredCatalogTables())
        if (std::none_of(sources.begin(), sources.end(),
                         [&](const SourceTable& s) { return s.TableFile == table; }))
            missing.push_back(table);
    return missing;
}

void RequireCatalogTables(const std::filesystem::path& folder,
                          const std::vector<SourceTable>& sources) {
    const std::vector<std::string> missing = MissingCatalogTables(sources);
    if (missing.empty()) return;
    std::string list;
    // The names are joined with a comma and a blank, for example "Catalog.DB, FrnSet.DB".
    for (const std::string& table : missing) list += (list.empty() ? "" : ", ") + table;
    throw Error("В папке [" + folder.string() + "] нет таблиц каталога: " + list);
}

}  // namespace dvk
