#include "documents/registry_pg.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "common/text.h"
#include "documents/pg_connection.h"
#include "documents/registry_pg_transaction.h"

namespace dvk {
namespace {

// no_key in the "C" collation: its equality and order are those of the bytes, whatever the
// server's locale.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS orderlst ("
    "no text NOT NULL, no_key text COLLATE \"C\" NOT NULL, reg_date date NOT NULL, "
    "customer text NOT NULL DEFAULT '', object text NOT NULL DEFAULT '', "
    "address text NOT NULL DEFAULT '', phone text NOT NULL DEFAULT '', "
    "cost numeric(19,4) NOT NULL DEFAULT 0, currency smallint NOT NULL DEFAULT 0, "
    "order_file text NOT NULL DEFAULT '', note text NOT NULL DEFAULT '', "
    "version bigint NOT NULL DEFAULT 1)";
const char* const kCreateIndex =
    "CREATE UNIQUE INDEX IF NOT EXISTS orderlst_no_key ON orderlst (no_key)";

void RollbackQuietly(PgConnection& conn) {
    if (!conn.Alive()) return;  // the server has undone the transaction itself
    try {
        conn.Exec("ROLLBACK");
    } catch (const Error&) {
        // The error that made us roll back is the one to report.
    }
}

// The order of CompareTextCI (the cp1251 bytes of the upper-cased numbers), with the keys
// made once per row rather than twice per comparison. Numbers without a cp1251 form, which
// the local store cannot hold, come last in the order of their UTF-8 bytes.
void SortByNumber(std::vector<RegistryRecord>& rows) {
    struct Key {
        bool foreign;
        std::string bytes;
        bool operator<(const Key& o) const {
            return foreign != o.foreign ? o.foreign : bytes < o.bytes;
        }
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (const RegistryRecord& r : rows) {
        std::string upper = UpperCase(r.No);
        std::optional<std::string> cp = TryToCp1251(upper);
        keys.push_back(cp ? Key{false, std::move(*cp)} : Key{true, std::move(upper)});
    }
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<RegistryRecord> sorted;
    sorted.reserve(rows.size());
    for (size_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

PgResult Commit(PgConnection& conn) {
    try {
        return conn.Exec("COMMIT");
    } catch (const PgError& e) {
        if (!e.Lost()) throw;
        throw PgError(
            std::string(e.what()) + ". Записаны ли изменения, неизвестно: обновите реестр.",
            e.SqlState(), true);
    }
}

}  // namespace

std::unique_ptr<RegistryStore> OpenPgRegistryStore(const std::string& conninfo,
                                                   const std::string& password) {
    return std::make_unique<PgRegistryStore>(conninfo, password);
}

PgRegistryStore::PgRegistryStore(std::string conninfo, std::string password)
    : conninfo_(std::move(conninfo)), password_(std::move(password)), place_(PgPlace(conninfo_)) {
    conn_ = Connect();
    CreateTable();
    Listen();
}

PgRegistryStore::~PgRegistryStore() = default;

std::unique_ptr<PgConnection> PgRegistryStore::Connect() {
    auto conn = std::make_unique<PgConnection>(conninfo_, password_);
    ownPids_.push_back(conn->BackendPid());
    return conn;
}

PgConnection& PgRegistryStore::Connection() {
    if (!conn_ || !conn_->Alive()) {
        conn_.reset();
        conn_ = Connect();
    }
    return *conn_;
}

template <class Fn>
auto PgRegistryStore::Retrying(Fn fn) {
    // A connection the server dropped while it was idle is noticed only when used; one that
    // was known to be lost has just been made again, and its failure is the answer.
    const bool wasAlive = conn_ && conn_->Alive();
    PgConnection& conn = Connection();
    if (!wasAlive) return fn(conn);
    try {
        return fn(conn);
    } catch (const PgError& e) {
        if (!e.Lost()) throw;
    }
    return fn(Connection());
}

void PgRegistryStore::CreateTable() {
    PgConnection& conn = Connection();
    if (conn.Exec("SELECT to_regclass('orderlst') IS NULL").Text(0, 0) != "t") return;
    conn.Exec("BEGIN");
    try {
        // Workstations starting on an empty database at once: the second waits here and
        // then finds the table.
        conn.Exec("SELECT pg_advisory_xact_lock(hashtext('dorvani_registry'))");
        conn.Exec(kCreateTable);
        conn.Exec(kCreateIndex);
        Commit(conn);
    } catch (...) {
        RollbackQuietly(conn);
        throw;
    }
}

void PgRegistryStore::Listen() {
    auto listener = std::make_unique<PgConnection>(conninfo_, password_);
    listener->Exec("LISTEN dorvani_registry");
    listener_ = std::move(listener);
}

std::vector<RegistryRecord> PgRegistryStore::ReadAll() {
    if (!listener_) {
        try {
            Listen();  // before the rows are read, so that no later change goes unnoticed
        } catch (const Error&) {
            // The rows are still worth reading; ChangedElsewhere keeps saying it cannot tell.
        }
    }
    const PgResult result = Retrying([](PgConnection& conn) {
        return conn.Exec(std::string("SELECT ") + kPgRegistryColumns + " FROM orderlst");
    });
    std::vector<RegistryRecord> rows;
    rows.reserve(static_cast<size_t>(result.Rows()));
    for (int i = 0; i < result.Rows(); ++i) rows.push_back(PgRegistryRecord(result, i));
    SortByNumber(rows);
    return rows;
}

bool PgRegistryStore::IsEmpty() {
    return Retrying([](PgConnection& conn) {
               return conn.Exec("SELECT NOT EXISTS (SELECT 1 FROM orderlst)");
           }).Text(0, 0) == "t";
}

void PgRegistryStore::Transact(const std::function<void(RegistryTransaction&)>& work) {
    Retrying([](PgConnection& conn) { return conn.Exec("BEGIN"); });
    PgConnection& conn = *conn_;
    PgRegistryTransaction transaction(conn);
    const Error givenUp("Сервер реестра (" + place_ +
                        ") отменил транзакцию после ошибки в ней: изменения не записаны.");
    try {
        work(transaction);
        if (transaction.Failed()) throw givenUp;
        // Delivered to the listeners when, and only if, the transaction commits.
        if (transaction.Wrote()) conn.Exec("NOTIFY dorvani_registry");
    } catch (...) {
        RollbackQuietly(conn);
        throw;
    }
    if (Commit(conn).Command() != "COMMIT") throw givenUp;
}

bool PgRegistryStore::ChangedElsewhere() {
    if (!listener_) return true;  // notifications may have been missed
    try {
        for (int pid : listener_->TakeNotifications())
            if (std::find(ownPids_.begin(), ownPids_.end(), pid) == ownPids_.end()) changed_ = true;
    } catch (const PgError&) {
        listener_.reset();
        return true;
    }
    return std::exchange(changed_, false);
}

int PgRegistryStore::ChangeSignal() const { return listener_ ? listener_->Socket() : -1; }

}  // namespace dvk
