#pragma once
// Catalog: the open tables of the vendor catalog, for the whole run. It owns the catalog's
// Database and opens every table at construction, in the order the program has always opened
// them; the lookups (catalog/lookup/), the engine and the dialogs read them through these
// members. The tables are shared: whoever filters one clears the filter again before returning
// (FilterGuard), so every table is found unfiltered; a lookup moves the current rows of the
// tables it reads, so nobody relies on a table's row across a lookup.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalog/catalog_columns.h"
#include "catalog/import/store_builder.h"
#include "catalog/lookup/expansion_facts.h"
#include "catalog/store/database.h"

namespace dvk {

class Prompt;

// The file names of the tables a catalog folder must hold: those Catalog opens (a view counts
// as the table it shows), in the order it opens them.
const std::vector<std::string>& RequiredCatalogTables();
// Those of RequiredCatalogTables() that are not among the sources, in that order.
[[nodiscard]] std::vector<std::string> MissingCatalogTables(
    const std::vector<SourceTable>& sources);

// Raises dvk::Error "В папке [<folder>] нет таблиц каталога: <tables>" naming every missing one.
void RequireCatalogTables(const std::filesystem::path& folder,
                          const std::vector<SourceTable>& sources);

class Catalog {
public:
    // Opens every table of db. A table that cannot be opened raises dvk::Error
    // "Ошибка открытия файла [<table>]\r\n(<reason>)".
    explicit Catalog(std::unique_ptr<Database> db);
    // The catalog of a folder (Database::Open: imported first when needed, built again when
    // damaged, prompt told of that when given).
    static std::unique_ptr<Catalog> Open(const std::filesystem::path& folder,
                                         Progress& progress = NoProgress(),
                                         Prompt* prompt = nullptr);

    Catalog(const Catalog&) = delete;
    Catalog& operator=(const Catalog&) = delete;

    Database& Db() { return *db_; }

private:
    std::unique_ptr<Database> db_;  // declared first: the tables below live in it

public:
    Table& ColorSet;   // COLORSET.DB
    Table& Currency;   // Currency.DB
    Table& PriceGrp;   // PriceGrp.DB
    Table& SysList;    // SysList.DB
    Table& SysColor;   // SysColor.db
    Table& SysProp;    // SysProp.DB
    Table& SysProf;    // SysProf.DB
    Table& Articles;   // Catalog.DB
    Table& Material;   // Material.db without row 0 (T_MaterialList)
    Table& FalzList;   // ParamList.DB rebate kinds (T_FalzList)
    Table& DornList;   // backsets (T_DornList)
    Table& StulpList;  // stulp types (T_StulpList)
    Table& OpenList;   // sash opening types (T_OpenList)
    Table& FrnComp;    // FrnComp.DB
    Table& FrnSide;    // FrnSide.DB
    Table& FrnItem;    // FrnItem.DB
    Table& FrnSet;     // FrnSet.DB
    Table& FrnArt;     // FrnArt.DB
    Table& FrnSchl;    // FrnSchl.DB
    Table& FrnDop;     // FrnDop.DB
    Table& FrnAbd;     // FrnAbd.DB
    Table& FrnProp;    // FrnProp.db
    Table& FrnItoI;    // FrnItoI.DB

    const CatalogColumns Columns;  // of the tables above, found once
    ExpansionFacts Facts;          // what the engine asks for every rule, kept
};

}  // namespace dvk
