#include "catalog/import/store_builder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <system_error>

#include "catalog/import/table_source.h"
#include "catalog/store/database_core.h"
#include "catalog/store/schema.h"
#include "catalog/store/stored_columns.h"
#include "common/error.h"
#include "common/text.h"

namespace dvk {
namespace {

// Raised when the layout of the store itself changes; older stores are then rebuilt.
constexpr const char* kStoreFormat = "dorvani-store-1";

size_t SchemaOrder(const std::string& tableFile) {
    const auto& defs = AllTableDefs();
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].FileName == tableFile) return i;
    return defs.size();
}

int64_t ModifiedNs(const struct stat& st) {
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string HashName(const std::string& text) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a: stable across runs and builds
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::filesystem::path CacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "dorvani";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".cache" / "dorvani";
}

// The stored fields of an imported table: the schema's, then those a Paradox file adds.
std::vector<FieldDef> StoredFieldsFor(const TableDef& def,
                                      const std::vector<FieldDef>& sourceFields) {
    std::vector<FieldDef> fields = def.Fields;
    for (const FieldDef& f : sourceFields) {
        const bool known = std::any_of(fields.begin(), fields.end(), [&](const FieldDef& g) {
            return SameTextCI(g.Name, f.Name);
        });
        if (!known && !f.Name.empty()) fields.push_back(f);
    }
    return fields;
}

class Importer {
public:
    Importer(DatabaseCore& db, Progress& progress, int64_t totalBytes)
        : db_(db), progress_(progress), total_(totalBytes) {}

    void Import(const SourceTable& src) {
        const TableDef& def = *FindTableDef(src.TableFile);
        progress_.SetStatus("Импорт таблицы " + def.FileName);
        std::unique_ptr<TableSource> in =
            src.IsCsv ? OpenCsvTable(src.Path, def) : OpenParadoxTable(src.Path, def);
        const std::vector<FieldDef> stored = StoredFieldsFor(def, in->Fields());
        const std::vector<std::string> create = CreateTableSql(def, stored);
        db_.Exec(create[0]);

        // The row's values go to the stored columns named like the source's fields.
        std::vector<size_t> target;
        std::string names, marks;
        for (const FieldDef& f : in->Fields()) {
            const auto it = std::find_if(stored.begin(), stored.end(), [&](const FieldDef& g) {
                return SameTextCI(g.Name, f.Name);
            });
            target.push_back(static_cast<size_t>(it - stored.begin()));
            names += (names.empty() ? "" : ", ") + QuoteName(it->Name);
            marks += marks.empty() ? "?" : ", ?";
        }
        Statement& insert = db_.Prepare("INSERT INTO " + QuoteName(def.BaseName()) + " (" + names +
                                        ") VALUES (" + marks + ")");
        std::vector<FieldValue> row;
        long long count = 0;
        while (in->Next(row)) {
            insert.Use();
            for (size_t i = 0; i < row.size(); ++i) {
                const FieldDef& f = stored[target[i]];
                try {
                    insert.Bind(static_cast<int>(i) + 1, NormalizeForField(f, row[i]));
                } catch (const Error& e) {
                    throw Error(SourceName(src.Path, def) + ", " + in->Where() + ", поле [" +
                                f.Name + "]: " + e.what());
                }
            }
            insert.Run();
            if (++count % 2000 == 0) Report(src, in->Fraction());
        }
        insert.Use();
        // Indexes are built once the rows are in: far faster than keeping them up to date.
        for (size_t i = 1; i < create.size(); ++i) {
            try {
                db_.Exec(create[i]);
            } catch (const Error& e) {
                if (i == 1 && !def.Key.empty())
                    throw Error(SourceName(src.Path, def) + ": повторяются значения ключа (" +
                                KeyText(def) + ")");
                throw;
            }
        }
        done_ += src.Size;
        Report(src, 0);
    }

private:
    static std::string KeyText(const TableDef& def) {
        std::string s;
        for (const std::string& k : def.Key) s += (s.empty() ? "" : ", ") + k;
        return s;
    }

    void Report(const SourceTable& src, double fraction) {
        progress_.CheckCanceled();
        progress_.SetValue(done_ + static_cast<int64_t>(fraction * static_cast<double>(src.Size)),
                           total_);
    }

    DatabaseCore& db_;
    Progress& progress_;
    int64_t total_;
    int64_t done_ = 0;
};

void WriteMeta(DatabaseCore& db, const std::vector<SourceTable>& sources) {
    db.Exec("CREATE TABLE _dvk_meta (key TEXT PRIMARY KEY, value TEXT)");
    db.Exec(
        "CREATE TABLE _dvk_sources (table_file TEXT PRIMARY KEY, file_name TEXT, size INTEGER, "
        "modified_ns INTEGER)");
    Statement& meta = db.Prepare("INSERT INTO _dvk_meta VALUES ('format', ?)");
    meta.Bind(1, FieldValue(kStoreFormat));
    meta.Run();
    for (const SourceTable& s : sources) RecordSource(db, s);
}

// Tables created in an earlier store (not imported from a file) survive a rebuild, unless a
// file for them has appeared in the folder since.
void CarryOverOwnTables(DatabaseCore& db, const std::filesystem::path& oldStore,
                        const std::vector<SourceTable>& sources) {
    std::error_code ec;
    if (!std::filesystem::exists(oldStore, ec)) return;
    std::vector<std::pair<const TableDef*, std::vector<FieldDef>>> own;
    try {
        DatabaseCore old(oldStore);
        if (!old.HasStoredTable("_dvk_sources")) return;
        for (const TableDef& def : AllTableDefs()) {
            if (!old.HasStoredTable(def.BaseName())) continue;
            Statement& st = old.Prepare("SELECT 1 FROM _dvk_sources WHERE table_file = ?");
            st.Bind(1, FieldValue(def.FileName));
            const bool imported = st.Step();
            st.Use();
            const bool hasSource =
                std::any_of(sources.begin(), sources.end(),
                            [&](const SourceTable& s) { return s.TableFile == def.FileName; });
            if (!imported && !hasSource) own.emplace_back(&def, old.StoredFields(def.BaseName()));
        }
    } catch (const Error&) {
        return;  // an unreadable old store has nothing to give
    }
    if (own.empty()) return;
    Statement& attach = db.Prepare("ATTACH DATABASE ? AS old");
    attach.Bind(1, FieldValue(oldStore.string()));
    attach.Run();
    for (const auto& [def, fields] : own) {
        for (const std::string& sql : CreateTableSql(*def, fields)) db.Exec(sql);
        db.Exec("INSERT INTO main." + QuoteName(def->BaseName()) + " SELECT * FROM old." +
                QuoteName(def->BaseName()) + " ORDER BY rowid");
    }
    db.Exec("COMMIT");
    db.Exec("DETACH DATABASE old");
    db.Exec("BEGIN");
}

}  // namespace

std::vector<SourceTable> FindSourceTables(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        throw Error("Не удалось прочитать папку [" + folder.string() + "]\r\n(" + ec.message() +
                    ")");
    std::map<std::string, SourceTable> found;
    for (const auto& entry : it) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        const std::string ext = UpperCase(entry.path().extension().string());
        if (ext != ".DB" && ext != ".CSV") continue;
        const TableDef* def = FindTableDef(name);
        if (!def) continue;
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) != 0) continue;
        SourceTable s{def->FileName, entry.path(), ext == ".CSV", static_cast<int64_t>(st.st_size),
                      ModifiedNs(st)};
        auto [pos, inserted] = found.emplace(def->FileName, s);
        if (!inserted) {
            const std::string a = pos->second.Path.filename().string(), b = name;
            throw Error("Таблица [" + def->FileName + "] представлена в папке [" + folder.string() +
                        "] двумя файлами: " + std::min(a, b) + " и " + std::max(a, b) +
                        ". Оставьте один из них.");
        }
    }
    std::vector<SourceTable> out;
    for (auto& [name, s] : found) out.push_back(std::move(s));
    std::sort(out.begin(), out.end(), [](const SourceTable& a, const SourceTable& b) {
        return SchemaOrder(a.TableFile) < SchemaOrder(b.TableFile);
    });
    return out;
}

bool StoreIsCurrent(const std::filesystem::path& storeFile,
                    const std::vector<SourceTable>& sources) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(storeFile, ec)) return false;
    try {
        DatabaseCore db(storeFile);
        if (!db.HasStoredTable("_dvk_meta") || !db.HasStoredTable("_dvk_sources")) return false;
        Statement& meta = db.Prepare("SELECT value FROM _dvk_meta WHERE key = 'format'");
        if (!meta.Step() || meta.ColumnText(0) != kStoreFormat) return false;
        meta.Use();
        std::map<std::string, std::tuple<std::string, int64_t, int64_t>> recorded;
        Statement& st =
            db.Prepare("SELECT table_file, file_name, size, modified_ns FROM _dvk_sources");
        while (st.Step())
            recorded[st.ColumnText(0)] = {st.ColumnText(1), st.ColumnInt(2), st.ColumnInt(3)};
        st.Use();
        if (recorded.size() != sources.size()) return false;
        for (const SourceTable& s : sources) {
            const auto it = recorded.find(s.TableFile);
            if (it == recorded.end() ||
                it->second != std::make_tuple(s.Path.filename().string(), s.Size, s.ModifiedNs))
                return false;
        }
        return true;
    } catch (const Error&) {
        return false;  // a damaged store is rebuilt
    }
}

std::optional<SourceTable> RecordedSource(DatabaseCore& db, const std::string& tableFile) {
    if (!db.HasStoredTable("_dvk_sources")) return std::nullopt;
    Statement& st =
        db.Prepare("SELECT file_name, size, modified_ns FROM _dvk_sources WHERE table_file = ?");
    st.Bind(1, FieldValue(tableFile));
    std::optional<SourceTable> out;
    if (st.Step())
        out = SourceTable{tableFile, st.ColumnText(0), false, st.ColumnInt(1), st.ColumnInt(2)};
    st.Use();
    return out;
}

void RecordSource(DatabaseCore& db, const SourceTable& s) {
    Statement& st = db.Prepare("INSERT OR REPLACE INTO _dvk_sources VALUES (?, ?, ?, ?)");
    st.BindAll({FieldValue(s.TableFile), FieldValue(s.Path.filename().string()),
                FieldValue(static_cast<long long>(s.Size)),
                FieldValue(static_cast<long long>(s.ModifiedNs))});
    st.Run();
}

StorePlace DefaultStorePlace(const std::filesystem::path& folder) {
    return StorePlace{::access(folder.c_str(), W_OK) == 0, CacheFolder()};
}

std::filesystem::path ResolveStoreFile(const std::filesystem::path& folder,
                                       const std::vector<SourceTable>& sources,
                                       const StorePlace& place) {
    const std::filesystem::path local = folder / kStoreFileName;
    if (place.FolderWritable || StoreIsCurrent(local, sources)) return local;
    std::error_code ec;
    std::filesystem::path absolute =
        std::filesystem::weakly_canonical(std::filesystem::absolute(folder), ec);
    if (ec) absolute = std::filesystem::absolute(folder);
    return place.CacheFolder / (HashName(absolute.string()) + ".dvkstore");
}

void BuildStore(const std::vector<SourceTable>& sources, const std::filesystem::path& storeFile,
                Progress& progress) {
    std::error_code ec;
    if (storeFile.has_parent_path())
        std::filesystem::create_directories(storeFile.parent_path(), ec);
    const std::filesystem::path temp =
        storeFile.string() + ".tmp" + std::to_string(static_cast<long long>(::getpid()));
    std::filesystem::remove(temp, ec);
    int64_t total = 0;
    for (const SourceTable& s : sources) total += s.Size;
    try {
        {
            DatabaseCore db(temp, true);
            // Nothing to protect until the rename: the file is thrown away on any failure.
            db.Exec("PRAGMA journal_mode = OFF");
            db.Exec("PRAGMA synchronous = OFF");
            db.Exec("BEGIN");
            WriteMeta(db, sources);
            Importer importer(db, progress, total);
            for (const SourceTable& s : sources) importer.Import(s);
            CarryOverOwnTables(db, storeFile, sources);
            db.Exec("COMMIT");
        }
        std::filesystem::rename(temp, storeFile);
    } catch (const std::filesystem::filesystem_error& e) {
        std::filesystem::remove(temp, ec);
        throw Error("Не удалось записать хранилище таблиц [" + storeFile.string() + "]\r\n(" +
                    e.what() + ")");
    } catch (...) {
        std::filesystem::remove(temp, ec);
        throw;
    }
    progress.SetValue(total, total);
}

}  // namespace dvk
