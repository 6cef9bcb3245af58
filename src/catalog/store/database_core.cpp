#include "catalog/store/database_core.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "catalog/store/store_error.h"
#include "catalog/store/store_seal.h"
#include "catalog/store/stored_columns.h"
#include "common/error.h"
#include "common/text.h"

namespace dvk {
namespace {

// The parts of two texts after their common beginning, cut at a character boundary: the
// beginning cannot change the order, and what is left is often plain ASCII or short.
std::pair<std::string_view, std::string_view> Differing(std::string_view a, std::string_view b) {
    size_t i = 0;
    const size_t n = std::min(a.size(), b.size());
    while (i < n && a[i] == b[i]) ++i;
    while (i > 0 && i < n && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80) --i;
    return {a.substr(i), b.substr(i)};
}

// Texts order by their cp1251 bytes.
int CollateCp1251(void*, int la, const void* a, int lb, const void* b) {
    const auto [sa, sb] = Differing({static_cast<const char*>(a), static_cast<size_t>(la)},
                                    {static_cast<const char*>(b), static_cast<size_t>(lb)});
    // After the common beginning, the first character of each decides when both are ASCII
    // (their cp1251 bytes are the same), and an ended text comes first.
    if (sa.empty() || sb.empty()) return sa.size() < sb.size() ? -1 : sa.size() > sb.size() ? 1 : 0;
    const auto ca = static_cast<unsigned char>(sa[0]), cb = static_cast<unsigned char>(sb[0]);
    if (ca < 0x80 && cb < 0x80 && ca != cb) return ca < cb ? -1 : 1;
    return CompareCp1251(sa, sb);
}

int CollateCaseInsensitive(void*, int la, const void* a, int lb, const void* b) {
    const auto [sa, sb] = Differing({static_cast<const char*>(a), static_cast<size_t>(la)},
                                    {static_cast<const char*>(b), static_cast<size_t>(lb)});
    return CompareTextCI(sa, sb);
}

// SQLite's busy handler: keeps waiting (and says so) until the limit or a cancel.
int WaitForStore(void* context, int count) {
    auto& w = *static_cast<DatabaseCore::Waiter*>(context);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) {
        w.start = now;
        if (w.progress)
            w.progress->SetStatus("Ожидание: хранилище таблиц [" + w.file.string() +
                                  "] занято другой программой");
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - w.start);
    if (waited >= w.limit || (w.progress && w.progress->IsCanceled())) return 0;
    if (w.progress) w.progress->SetValue(waited.count(), w.limit.count());
    sqlite3_sleep(20);
    return 1;
}

// The device and inode of a file (zeros when it cannot be looked at).
std::pair<uint64_t, uint64_t> FileIdentity(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace

DatabaseCore::DatabaseCore(const std::filesystem::path& path, bool create,
                           std::chrono::milliseconds wait)
    : waiter_{path, wait, nullptr, {}}, file_(path) {
    // A connection belongs to the one thread that opened it: SQLite's own locking of each
    // call would only cost time on every lookup.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK && !create) {
        // A store in a folder the user may only read is still readable.
        sqlite3_close(db_);
        db_ = nullptr;
        rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    }
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "";
        sqlite3_close(db_);
        throw StoreError(rc, path, message);
    }
    identity_ = FileIdentity(path);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, WaitForStore, &waiter_);
    // The engine runs a lookup for every rule: reading pages through a mapping spares a copy
    // per page, and a store is never rewritten in place (rebuilds rename a new file over it).
    sqlite3_exec(db_, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(db_, "DVK_CP1251", SQLITE_UTF8, nullptr, CollateCp1251, nullptr);
    sqlite3_create_collation_v2(db_, "DVK_CI", SQLITE_UTF8, nullptr, CollateCaseInsensitive,
                                nullptr);
}

DatabaseCore::~DatabaseCore() {
    statements_.clear();
    sqlite3_close(db_);
}

void DatabaseCore::Exec(const std::string& sql) {
    char* err = nullptr;
    if (const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err); rc != SQLITE_OK) {
        const std::string message = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw StoreError(rc, file_, message);
    }
}

void DatabaseCore::BeginWrite() {
    Exec("BEGIN IMMEDIATE");
    try {
        if (FileIdentity(file_) != identity_)
            throw Error("Хранилище таблиц [" + file_.string() +
                        "] построено заново другой программой, пока оно было открыто здесь: "
                        "изменения не записаны. Откройте каталог заново.");
        MarkUnsealed(*this);
    } catch (...) {
        TryExec("ROLLBACK");
        throw;
    }
}

void DatabaseCore::CommitWrite() {
    Exec("COMMIT");
    SealAfterCommit();
}

void DatabaseCore::TableWritten(const std::string& baseName) {
    ++generations_[baseName];
    if (!InTransaction()) SealAfterCommit();
}

void DatabaseCore::SealAfterCommit() {
    // Another program writing now seals the store after its own commit; waiting long for it
    // would only hold this one up.
    const std::chrono::milliseconds limit = waiter_.limit;
    waiter_.limit = std::min(limit, std::chrono::milliseconds(200));
    try {
        Seal(*this);
    } catch (const Error&) {
        // The writes are committed: a store left unsealed is checked for damage at its next
        // opening and sealed there, so failing the operation now would only misreport it.
    }
    waiter_.limit = limit;
}

Statement& DatabaseCore::Prepare(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end())
        it = statements_.emplace(sql, std::make_unique<Statement>(db_, sql)).first;
    return it->second->Use();
}

bool DatabaseCore::TryExec(const std::string& sql) {
    // The same few texts (BEGIN, COMMIT) run for every read transaction: prepared once.
    try {
        Statement& st = Prepare(sql);
        st.Run();
        st.Use();
        return true;
    } catch (const Error&) {
        return false;
    }
}

std::string DatabaseCore::LastError() const { return sqlite3_errmsg(db_); }

int64_t DatabaseCore::LastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }

bool DatabaseCore::HasStoredTable(const std::string& baseName) {
    Statement& st = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    st.Bind(1, FieldValue(baseName));
    const bool found = st.Step();
    st.Use();
    return found;
}

std::vector<FieldDef> DatabaseCore::StoredFields(const std::string& baseName) {
    Statement& st = Prepare("SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
    st.Bind(1, FieldValue(baseName));
    std::vector<FieldDef> fields;
    while (st.Step()) {
        FieldDef f;
        f.Name = st.ColumnText(0);
        if (!ParseDeclType(st.ColumnText(1), f))
            throw StoreError(SQLITE_CORRUPT, file_,
                             "неизвестный тип поля [" + f.Name + "] таблицы [" + baseName + "]");
        fields.push_back(f);
    }
    return fields;
}

void DatabaseCore::WritesUndone() {
    for (auto& [table, generation] : generations_) ++generation;
}

void DatabaseCore::BeginKeepingReads(int64_t dataVersion) {
    if (dataVersion != dataVersion_ || dataVersion < 0) {
        dataVersion_ = dataVersion;
        ++snapshot_;
    }
    keepReads_ = true;
}

}  // namespace dvk
