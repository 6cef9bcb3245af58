/*
 * Takes OrderLst table files into the store in two steps. SetAsideRegistryFiles renames each
 * matching .DB or .CSV file to a free pending name before the store is opened.
 * ImportPendingRegistryFiles runs once the store is open: it reads each pending file through a
 * Paradox or CSV table source, adds its rows in one write transaction, and only after the commit
 * renames the file to a free imported name. Both steps pick files by name through EntriesWhere and
 * handle them in sorted path order. A failure of the rows or of the rename is reported for that
 * file alone and leaves it pending for the next opening.
 */
#include "documents/registry_import.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "catalog/import/table_source.h"
#include "catalog/store/database.h"
#include "catalog/store/schema.h"
#include "catalog/store/write_transaction.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/prompt.h"
#include "common/system_error.h"
#include "common/text.h"
#include "documents/registry.h"
#include "documents/registry_rows.h"

namespace dvk {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kPending = ".pending";
constexpr std::string_view kImported = ".imported";

const TableDef& OrderListDef() { return *FindTableDef(kOrderListTable); }

// "OrderLst.DB" or "orderlst.csv": a table file of the registry table.
bool IsRegistryTableFile(const std::string& name) {
    // The extension is compared upper-cased, so "orderlst.csv" and "OrderLst.DB" both match, while
    // "OrderLst.DB.pending" has the extension ".pending" and never does; a file already set aside
    // is therefore not set aside again.
    const std::string ext = UpperCase(fs::path(name).extension().string());
    return (ext == ".DB" || ext == ".CSV") && FindTableDef(name) == &OrderListDef();
}

// The table file's name a pending name stands for ("OrderLst.DB.pending~2" -> "OrderLst.DB").
std::string PendingSource(const std::string& name) {
    // The last ".pending" is searched in the lower-cased name, so the suffix's case is ignored.
    // For "OrderLst.DB.pending~2", at is 11, rest is "~2" and source is "OrderLst.DB";
    // "OrderLst.DB.pendingX" leaves rest "X" and is not pending.
    const size_t at = LowerCase(name).rfind(kPending);
    if (at == std::string::npos) return {};
    const std::string rest = name.substr(at + kPending.size());
    if (!rest.empty() && !rest.starts_with('~')) return {};
    const std::string source = name.substr(0, at);
    return IsRegistryTableFile(source) ? source : std::string();
}

// base, base~1, base~2 ...: the first name no entry of folder has.
fs::path FreeName(const fs::path& folder, const std::string& base) {
    std::error_code ec;
    for (long long n = 0;; ++n) {
        // n = 0 tries base itself; the loop has no upper bound. symlink_status makes a dangling
        // link count as a taken name.
        const fs::path p = folder / (n == 0 ? base : base + "~" + std::to_string(n));
        if (!fs::exists(fs::symlink_status(p, ec))) return p;
    }
}

void RenameOrThrow(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        throw Error("Не удалось переименовать файл [" + PathText(from) + "] в [" + PathText(to) +
                    "]\r\n(" + SystemErrorText(ec) + ")");
}

std::vector<fs::path> EntriesWhere(const fs::path& folder, bool (*wanted)(const std::string&)) {
    std::vector<fs::path> found;
    std::error_code ec;
    // A folder that cannot be read gives an empty list, and an error while iterating ends the
    // listing silently; entries that are not regular files are skipped.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && wanted(it->path().filename().string()))
            found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

bool IsPending(const std::string& name) { return !PendingSource(name).empty(); }

// Adds the file's rows; returns the numbers left out because the registry has them.
std::vector<std::string> AddRows(Database& db, const fs::path& file, bool csv, Progress& progress) {
    const TableDef& def = OrderListDef();
    std::unique_ptr<TableSource> in = csv ? OpenCsvTable(file, def) : OpenParadoxTable(file, def);
    std::vector<const FieldDef*> known;
    // Both indexes start at the column count, meaning "no such column": text then yields "" for
    // them.
    size_t noIndex = in->Fields().size(), fileIndex = noIndex;
    for (size_t i = 0; i < in->Fields().size(); ++i) {
        // known[i] stays null for a column the registry table does not define, and that column's
        // values are dropped when the row is written.
        known.push_back(def.FindField(in->Fields()[i].Name));
        if (known.back() && known.back()->Name == "No") noIndex = i;
        if (known.back() && known.back()->Name == "OrderFile") fileIndex = i;
    }
    const auto text = [&](const std::vector<FieldValue>& row, size_t i) {
        return i < row.size() ? row[i].AsString() : std::string();
    };
    Table& table = db.OpenTable(kOrderListTable);
    std::vector<std::string> skipped;
    std::vector<FieldValue> row;
    WriteTransaction tx(db);
    while (in->Next(row)) {
        const std::string number = text(row, noIndex);
        if (LocateNumber(db, table, number)) {
            // The same row taken in by an opening that stopped before the file was renamed
            // is no conflict.
            const bool same = table.FieldAsString("No") == RegistryNumber(number) &&
                              SameTextCI(table.FieldAsString("OrderFile"), text(row, fileIndex));
            if (!same) skipped.push_back(number);
            continue;
        }
        table.Insert();
        try {
            for (size_t i = 0; i < row.size(); ++i)
                if (known[i]) table.SetField(known[i]->Name, row[i]);
            table.Post();
        } catch (const Error& e) {
            // The half-filled insert is cancelled before the error, which carries the file and the
            // source position, leaves tx uncommitted.
            table.Cancel();
            throw Error(SourceName(file, def) + ", " + in->Where() + "\r\n" + e.what());
        }
        // Progress runs on a 0 to 1000 scale from the share of the source read: a fraction of 0.25
        // gives 250.
        progress.SetValue(static_cast<long long>(in->Fraction() * 1000), 1000);
    }
    tx.Commit();
    return skipped;
}

std::string JoinNumbers(const std::vector<std::string>& numbers) {
    std::string s;
    for (const std::string& n : numbers) s += (s.empty() ? "" : ", ") + n;
    return s;
}

}  // namespace

void SetAsideRegistryFiles(const fs::path& folder) {
    for (const fs::path& file : EntriesWhere(folder, IsRegistryTableFile)) {
        const std::string name = file.filename().string();
        // An earlier pending file of the same name pushes this one to "OrderLst.DB.pending~1". A
        // failed rename throws and stops the remaining files, so the store is not opened.
        RenameOrThrow(file, FreeName(folder, name + std::string(kPending)));
    }
}

void ImportPendingRegistryFiles(Database& db, const fs::path& folder, Prompt& prompt,
                                Progress& progress) {
    for (const fs::path& file : EntriesWhere(folder, IsPending)) {
        const std::string source = PendingSource(file.filename().string());
        const bool csv = UpperCase(fs::path(source).extension().string()) == ".CSV";
        // The kept name is chosen before the rows are added, so the warning can already name it.
        const fs::path kept = FreeName(folder, source + std::string(kImported));
        progress.SetStatus("Перенос реестра заказов из файла " + source);
        try {
            const std::vector<std::string> skipped = AddRows(db, file, csv, progress);
            // If this rename fails after the commit, the file stays pending. At the next opening
            // its rows are found with the same OrderFile and are not reported as skipped.
            RenameOrThrow(file, kept);
            if (!skipped.empty())
                prompt.ShowWarning(
                    "Заказы с номерами, которые уже есть в реестре, не перенесены "
                    "из файла\r\n" +
                    PathText(kept) + ":\r\n" + JoinNumbers(skipped));
        } catch (const Error& e) {
            // The error is shown and the loop goes on with the next pending file.
            prompt.ShowError("Не удалось перенести реестр заказов из файла\r\n" + PathText(file) +
                             "\r\n(" + e.what() + ")");
        }
    }
}

}  // namespace dvk
