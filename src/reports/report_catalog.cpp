#include "reports/report_catalog.h"

#include <algorithm>
#include <filesystem>

#include "catalog/import/write_back.h"
#include "catalog/paths.h"
#include "catalog/store/database.h"
#include "catalog/store/table.h"
#include "common/text.h"

namespace dvk {
namespace {

const char* const kTable = "Report.db";

bool IsBareName(std::string_view stored) {
    return !stored.empty() && stored.find_first_of("%\\/:") == std::string_view::npos;
}

// One spelling for every way a row may name a template: upper case, "\" between names, a
// bare name in the report folder, "%\NAME" as "%NAME".
std::string Canonical(std::string_view stored) {
    std::string s = UpperCase(stored);
    std::replace(s.begin(), s.end(), '/', '\\');
    if (IsBareName(s)) return "%" + s;
    if (s.starts_with("%\\")) s.erase(1, 1);
    return s;
}

// The row of the table naming the template; false, the table on no row of it, when none does.
bool Seek(Table& table, const std::string& canonical) {
    if (table.Filtered()) table.ClearFilter();
    for (bool ok = table.First(); ok; ok = table.Next())
        if (Canonical(table.FieldAsString("FileName")) == canonical) return true;
    return false;
}

}  // namespace

std::string ReportTemplateFile(std::string_view reportDir, std::string_view storedFile) {
    if (IsBareName(storedFile)) return FromStoredPath(reportDir, "%\\" + std::string(storedFile));
    return FromStoredPath(reportDir, storedFile);
}

std::optional<std::string> StoredReportFile(std::string_view reportDir, const std::string& file) {
    namespace fs = std::filesystem;
    std::string dir = fs::absolute(fs::path(reportDir)).lexically_normal().string();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const std::string full = fs::absolute(fs::path(file)).lexically_normal().string();
    std::string stored = ToStoredPath(dir, full);
    if (!stored.starts_with('%')) return std::nullopt;
    return stored;
}

std::optional<ReportCatalogRow> FindReportRow(Database& reports, std::string_view storedFile) {
    Table& table = reports.OpenTable(kTable);
    if (!Seek(table, Canonical(storedFile))) return std::nullopt;
    ReportCatalogRow row;
    row.Group = static_cast<int>(table.FieldAsInteger("Group"));
    row.Name = table.FieldAsString("Name");
    row.FileName = table.FieldAsString("FileName");
    row.Use = table.FieldAsInteger("Use") == 1;
    row.Default = table.FieldAsInteger("Default") == 1;
    row.Copies = static_cast<int>(table.FieldAsInteger("Copies"));
    return row;
}

void RegisterReport(Database& reports, const ReportCatalogRow& row) {
    Table& table = reports.OpenTable(kTable);
    if (Seek(table, Canonical(row.FileName))) {
        table.Edit();
    } else {
        table.Insert();
        table.SetField("FileName", FieldValue(row.FileName));
        table.SetField("SubGroup", FieldValue(0));
    }
    try {
        table.SetField("Group", FieldValue(row.Group));
        table.SetField("Name", FieldValue(row.Name));
        table.SetField("Use", FieldValue(row.Use ? 1 : 0));
        table.SetField("Default", FieldValue(row.Default ? 1 : 0));
        table.SetField("Copies", FieldValue(row.Copies));
        // Group alone, the table's index, would find the group's first row in the file.
        PostWithWriteBack(reports, table, {"FileName", "Name", "Group"});
    } catch (...) {
        if (table.Editing()) table.Cancel();
        throw;
    }
}

}  // namespace dvk
