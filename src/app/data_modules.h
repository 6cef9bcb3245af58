#pragma once
// Opening the run's databases and the catalog tables, each failure reported on its own so that
// start-up goes on with the next one.
#include <string_view>

#include "app/app_context.h"
#include "common/progress.h"

namespace dvk {

// Opens a table of db; a failure is shown as "Ошибка открытия файла [<fileName>]\r\n(<reason>)"
// and gives nullptr.
Table* OpenTable(Database& db, std::string_view name, std::string_view fileName, Prompt& prompt);

// Opens the catalog at CatalogDir (importing its tables first, with progress), every catalog
// table in the program's order and the report catalog at ReportDir. The order registry is
// opened by its window and operations (documents/registry.h), on whichever store the
// configuration names. A database that cannot be opened is shown as an error and left missing; the
// Workspace is created when the catalog and all its tables are open.
void OpenDataModules(AppContext& ctx, Progress& progress);

}  // namespace dvk
