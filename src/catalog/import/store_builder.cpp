#include "catalog/import/store_builder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <system_error>

#include "catalog/import/table_source.h"
#include "catalog/store/database_core.h"
#include "catalog/store/schema.h"
#include "catalog/store/store_error.h"
#include "catalog/store/store_seal.h"
#include "catalog/store/stored_columns.h"
#include "common/error.h"
#include "common/system_error.h"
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

// Whether every row of a stored table can be read: a store found damaged may still give the
// tables only it holds, and those it cannot give are left behind rather than stop the rebuild.
bool Readable(DatabaseCore& db, const std::string& baseName) {
    try {
        Statement& st = db.Prepare("SELECT * FROM " + QuoteName(baseName));
        while (st.Step()) {
        }
        st.Use();
        return true;
    } catch (const StoreError& e) {
        if (e.IsDamage()) return false;
        throw;
    }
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
            if (!imported && !hasSource && Readable(old, def.BaseName()))
                own.emplace_back(&def, old.StoredFields(def.BaseName()));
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

// SQLite's full check: pages, lists, and every index entry against its row.
bool IntegrityCheck(DatabaseCore& db) {
    Statement& st = db.Prepare("PRAGMA integrity_check(1)");
    const bool ok = st.Step() && st.ColumnText(0) == "ok";
    st.Use();
    return ok;
}

// Seals a store found sound but unsealed. Another program may seal it first, or hold it:
// then it stays as it is until the next opening.
void SealAgain(DatabaseCore& db) {
    try {
        Seal(db);
    } catch (const StoreError& e) {
        if (e.IsDamage()) throw;
    }
}

// The old store's exclusive lock, held while a new store is renamed over it, so that no
// other program is reading or writing it at that moment; nullptr when there is nothing to
// hold (no store, or one too damaged to lock). A store still held after the wait raises the
// busy StoreError.
std::unique_ptr<DatabaseCore> LockForReplace(const std::filesystem::path& store,
                                             std::chrono::milliseconds wait, Progress& progress) {
    std::error_code ec;
    if (!std::filesystem::exists(store, ec)) return nullptr;
    try {
        auto core = std::make_unique<DatabaseCore>(store, false, wait);
        core->ShowWaitOn(&progress);
        core->Exec("BEGIN EXCLUSIVE");
        core->ShowWaitOn(nullptr);
        return core;
    } catch (const StoreError& e) {
        if (e.IsBusy()) throw;
        return nullptr;
    }
}

// Whether some process holds a record lock on the file (SQLite locks the file it writes).
// Opening and closing the file here is safe: this process never holds a lock on another
// process's temporary file.
bool LockedByAnyone(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

// The process id of a build's temporary file "<store>.tmp<pid>", or 0 when name is not one.
long long BuildPid(const std::string& name, const std::string& storeName) {
    const std::string prefix = storeName + ".tmp";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    long long pid = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 1'000'000'000) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

}  // namespace

std::vector<SourceTable> FindSourceTables(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        throw Error("Не удалось прочитать папку [" + folder.string() + "]\r\n(" +
                    SystemErrorText(ec) + ")");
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

StoreState InspectStore(const std::filesystem::path& storeFile,
                        const std::vector<SourceTable>& sources, std::chrono::milliseconds wait,
                        Progress& progress) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(storeFile, ec)) return StoreState::Stale;
    // A journal left beside the store: a program ended while writing it. SQLite undoes the
    // unfinished write when the store is read; whether that left it whole is checked below.
    const bool uncleanEnd = std::filesystem::exists(storeFile.string() + "-journal", ec);
    try {
        DatabaseCore db(storeFile, false, wait);
        db.ShowWaitOn(&progress);
        db.Exec("BEGIN");
        struct EndRead {
            DatabaseCore& db;
            ~EndRead() { db.TryExec("ROLLBACK"); }
        } endRead{db};
        if (!db.HasStoredTable("_dvk_meta") || !db.HasStoredTable("_dvk_sources"))
            return StoreState::Stale;
        Statement& meta = db.Prepare("SELECT value FROM _dvk_meta WHERE key = 'format'");
        if (!meta.Step() || meta.ColumnText(0) != kStoreFormat) return StoreState::Stale;
        meta.Use();
        const SealState seal = CheckSeal(db);
        if (seal == SealState::Broken) return StoreState::Damaged;
        // A store this program may only read was sealed by whoever wrote it, or never: checking
        // it whole at every opening would cost more than it protects.
        const bool writable = sqlite3_db_readonly(db.Handle(), "main") == 0;
        if ((uncleanEnd || (seal == SealState::Unsealed && writable)) && !IntegrityCheck(db))
            return StoreState::Damaged;
        std::map<std::string, std::tuple<std::string, int64_t, int64_t>> recorded;
        Statement& st =
            db.Prepare("SELECT table_file, file_name, size, modified_ns FROM _dvk_sources");
        while (st.Step())
            recorded[st.ColumnText(0)] = {st.ColumnText(1), st.ColumnInt(2), st.ColumnInt(3)};
        st.Use();
        if (recorded.size() != sources.size()) return StoreState::Stale;
        for (const SourceTable& s : sources) {
            const auto it = recorded.find(s.TableFile);
            if (it == recorded.end() ||
                it->second != std::make_tuple(s.Path.filename().string(), s.Size, s.ModifiedNs))
                return StoreState::Stale;
        }
        if (seal == SealState::Unsealed && writable) {
            db.Exec("ROLLBACK");
            SealAgain(db);
        }
        return StoreState::Current;
    } catch (const StoreError& e) {
        if (e.IsBusy()) throw;
        return e.IsDamage() ? StoreState::Damaged : StoreState::Stale;
    } catch (const Error&) {
        return StoreState::Stale;  // unreadable: built again
    }
}

bool StoreIsCurrent(const std::filesystem::path& storeFile,
                    const std::vector<SourceTable>& sources) {
    return InspectStore(storeFile, sources) == StoreState::Current;
}

void RemoveStaleBuilds(const std::filesystem::path& storeFile) {
    const std::filesystem::path folder =
        storeFile.has_parent_path() ? storeFile.parent_path() : std::filesystem::path(".");
    const std::string storeName = storeFile.filename().string();
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const long long pid = BuildPid(entry.path().filename().string(), storeName);
        if (pid <= 0 || pid == ::getpid() || !entry.is_regular_file(ec)) continue;
        const bool processGone = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        const auto written = std::filesystem::last_write_time(entry.path(), ec);
        const bool old = !ec && now - written > std::chrono::hours(1);
        if ((processGone || old) && !LockedByAnyone(entry.path()))
            std::filesystem::remove(entry.path(), ec);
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
                Progress& progress, std::chrono::milliseconds wait) {
    std::error_code ec;
    if (storeFile.has_parent_path())
        std::filesystem::create_directories(storeFile.parent_path(), ec);
    RemoveStaleBuilds(storeFile);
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
            SealPrivate(db);
        }
        const std::unique_ptr<DatabaseCore> lock = LockForReplace(storeFile, wait, progress);
        std::filesystem::rename(temp, storeFile);
    } catch (const std::filesystem::filesystem_error& e) {
        std::filesystem::remove(temp, ec);
        throw Error("Не удалось записать хранилище таблиц [" + storeFile.string() + "]\r\n(" +
                    e.what() + ")");
    } catch (const StoreError& e) {
        std::filesystem::remove(temp, ec);
        throw StoreError(e.Code(), storeFile, e.Detail());  // the store, not the temporary file
    } catch (...) {
        std::filesystem::remove(temp, ec);
        throw;
    }
    progress.SetValue(total, total);
}

}  // namespace dvk
