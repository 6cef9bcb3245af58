#pragma once
// The report catalog Report.db from the side that writes it: the designer registers a saved
// template so that the print dialog offers it. Rows name their template in the stored path form
// with base ReportDir (catalog/paths.h); a bare file name, as a catalog typed by hand has it,
// is a template of that folder. Two spellings of one template's file are one row's.
#include <optional>
#include <string>
#include <string_view>

namespace dvk {

class Database;

struct ReportCatalogRow {
    int Group = 11;        // 11 order reports, 12 selection reports
    std::string Name;      // the title the print dialog lists
    std::string FileName;  // stored form
    bool Use = true;       // offered without "Показать все"
    bool Default = false;  // printed by "Печать группы"
    int Copies = 1;
};

// The template file a row's FileName names on this system.
[[nodiscard]] std::string ReportTemplateFile(std::string_view reportDir,
                                             std::string_view storedFile);

// The stored form ("%\NAME.XML") of a template file lying in reportDir or below it; nullopt for
// a file elsewhere, which the catalog cannot follow to another workstation.
[[nodiscard]] std::optional<std::string> StoredReportFile(std::string_view reportDir,
                                                          const std::string& file);

// The first row naming the same template as storedFile.
[[nodiscard]] std::optional<ReportCatalogRow> FindReportRow(Database& reports,
                                                            std::string_view storedFile);

// Updates the first row naming the template of row.FileName (its spelling of the file kept),
// or inserts a new one; the store and the table's file (Report.csv or Report.db in ReportDir)
// in one operation. Throws dvk::Error with the reason when either cannot be written.
void RegisterReport(Database& reports, const ReportCatalogRow& row);

}  // namespace dvk
