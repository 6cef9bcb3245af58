/*
 * Wraps one libpq connection to the registry server. The constructor parses the connection string
 * into a readable place name and collects the passwords it sees into secrets_. It then connects
 * with fixed timeouts and keepalives. Exec runs one parameterized statement and turns any failure
 * into a PgError marked either lost or server-reported. Scrub masks the collected passwords out of
 * every error text. PgResult owns one libpq result and frees it when destroyed, and
 * TakeNotifications polls for notifications without blocking.
 */
#include "documents/pg_connection.h"

#include <libpq-fe.h>

#include <map>
#include <new>

#include "common/text.h"

namespace dvk {
namespace {

const char* const kBadConninfo =
    "Строка связи с сервером реестра неверна: ожидается вид «host=... port=... dbname=...» "
    "или «postgresql://host:port/dbname».";

// The keywords libpq reads from a connection string, the environment's values in place of
// what it leaves out.
std::map<std::string, std::string> ConninfoValues(const std::string& conninfo) {
    char* error = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(conninfo.c_str(), &error);
    // libpq's parse error is freed without being read and replaced by a fixed message.
    if (!parsed) {
        // libpq's reason may quote the string, password and all.
        PQfreemem(error);
        throw Error(kBadConninfo);
    }
    std::map<std::string, std::string> values;
    // Defaults go in first and the parsed values overwrite them, so the string wins. Empty values
    // are skipped in both passes so they never erase a default. Example: "dbname=r" with PGHOST=db
    // in the environment yields host db and dbname r.
    if (PQconninfoOption* defaults = PQconndefaults()) {
        for (PQconninfoOption* o = defaults; o->keyword; ++o)
            if (o->val && *o->val) values[o->keyword] = o->val;
        PQconninfoFree(defaults);
    }
    for (PQconninfoOption* o = parsed; o->keyword; ++o)
        if (o->val && *o->val) values[o->keyword] = o->val;
    PQconninfoFree(parsed);
    return values;
}

// libpq's messages run over several lines ("FATAL:  ...\n..."); a message box wants one.
std::string OneLine(const char* text) {
    std::string line;
    // A null pointer reads as empty. Each CR or LF becomes a space and the ends are trimmed, so
    // "FATAL:  x\n" becomes "FATAL:  x".
    for (const char* p = text ? text : ""; *p; ++p) line += (*p == '\n' || *p == '\r') ? ' ' : *p;
    return Trim(line);
}

}  // namespace

std::string PgPlace(const std::string& conninfo) {
    auto values = ConninfoValues(conninfo);
    std::string host = values.count("host") ? values["host"] : values["hostaddr"];
    if (host.empty()) host = "localhost";
    const std::string port = values.count("port") ? values["port"] : "5432";
    const std::string db = values.count("dbname") ? values["dbname"] : values["user"];
    return "сервер " + host + ":" + port + ", база " + db;
}

PgResult::PgResult(pg_result* result) : result_(result) {}
PgResult::~PgResult() { PQclear(result_); }
// The moved-from result holds null. Since no assignment exists, a result can only be moved into a
// new object.
PgResult::PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }

int PgResult::Rows() const { return PQntuples(result_); }

std::string PgResult::Text(int row, int column) const {
    return PQgetvalue(result_, row, column);  // "" for NULL as well
}

long long PgResult::Affected() const {
    const char* n = PQcmdTuples(result_);
    // Commands whose tag carries no row count give an empty string, which counts as 0.
    return *n ? std::stoll(n) : 0;
}

std::string PgResult::Command() const { return PQcmdStatus(result_); }

PgConnection::PgConnection(const std::string& conninfo, const std::string& password)
    : place_(PgPlace(conninfo)) {
    // Only secrets of three or more characters are recorded for masking.
    if (password.size() >= 3) secrets_.push_back(password);
    auto values = ConninfoValues(conninfo);
    if (values["password"].size() >= 3) secrets_.push_back(values["password"]);

    // Values after "dbname" override the string's; those before it are defaults it may change.
    // Over TCP a network that went away is noticed within half a minute rather than hours.
    const struct {
        const char* key;
        const char* value;
    } params[] = {
        {"connect_timeout", "5"},
        {"keepalives_idle", "10"},
        {"keepalives_interval", "5"},
        {"keepalives_count", "3"},
        {"tcp_user_timeout", "30000"},
        {"fallback_application_name", "dorvani"},
        {"dbname", conninfo.c_str()},
        {"client_encoding", "UTF8"},
        {"password", password.empty() ? nullptr : password.c_str()},
    };
    std::vector<const char*> keys, vals;
    for (const auto& p : params) {
        keys.push_back(p.key);
        vals.push_back(p.value);
    }
    // PQconnectdbParams needs both arrays to end with a null entry.
    keys.push_back(nullptr);
    vals.push_back(nullptr);
    conn_ = PQconnectdbParams(keys.data(), vals.data(), 1);
    // libpq returns null only when it cannot allocate the connection object.
    if (!conn_) throw std::bad_alloc();
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The reason and the needs-password flag are read before PQfinish frees the connection.
        const std::string reason = Scrub(OneLine(PQerrorMessage(conn_)));
        const bool needsPassword = PQconnectionNeedsPassword(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        if (needsPassword)
            throw PgError("Сервер реестра (" + place_ +
                              ") требует пароль: укажите его в настройках или в ~/.pgpass.",
                          "", true);
        throw PgError("Нет связи с сервером реестра (" + place_ + "): " + reason, "", true);
    }
    // The server's notices ("already exists, skipping") are no concern of the user's.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    // After this, dates come back as ISO text.
    Exec("SET datestyle TO ISO");
}

PgConnection::~PgConnection() { PQfinish(conn_); }

PgResult PgConnection::Exec(const std::string& sql, const PgParams& params) {
    if (!conn_) throw PgError("Нет связи с сервером реестра (" + place_ + ").", "", true);
    std::vector<const char*> values;
    values.reserve(params.size());
    // nullopt binds SQL NULL. The pointers stay valid because params outlives the call.
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    // Null types and lengths let the server infer the types and read the values as text; the final
    // 0 asks for text results.
    pg_result* result = PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                     values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    // A null result, such as one after a lost connection, goes to Fail.
    if (result && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK))
        return PgResult(result);
    Fail(result);
}

void PgConnection::Fail(pg_result* result) {
    // The server gives every error of its own a SQLSTATE; a failure without one is libpq's:
    // the statement did not get through, as when the server went away (stopped, crashed)
    // before the connection noticed.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // A failure with no SQLSTATE, or with the connection no longer OK, counts as lost.
    if (!state || PQstatus(conn_) != CONNECTION_OK) {
        const std::string reason = Scrub(OneLine(PQerrorMessage(conn_)));
        PQclear(result);
        throw PgError("Нет связи с сервером реестра (" + place_ + "): " + reason, "", true);
    }
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // Without a primary message field, the connection's own error text is used.
    const std::string message = Scrub(OneLine(primary ? primary : PQerrorMessage(conn_)));
    // The code is copied before PQclear frees the storage it points into.
    std::string code = state;
    PQclear(result);
    throw PgError("Ошибка сервера реестра (" + place_ + "): " + message, std::move(code), false);
}

bool PgConnection::Alive() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }
int PgConnection::Socket() const { return conn_ ? PQsocket(conn_) : -1; }
int PgConnection::BackendPid() const { return conn_ ? PQbackendPID(conn_) : 0; }

std::vector<int> PgConnection::TakeNotifications() {
    // PQconsumeInput reads whatever has already arrived without blocking; a failure or a bad
    // status means the connection is lost.
    if (!conn_ || !PQconsumeInput(conn_) || PQstatus(conn_) != CONNECTION_OK)
        throw PgError("Нет связи с сервером реестра (" + place_ + ").", "", true);
    std::vector<int> pids;
    // The loop drains every queued notification, and each one must be freed with PQfreemem.
    while (PGnotify* n = PQnotifies(conn_)) {
        pids.push_back(n->be_pid);
        PQfreemem(n);
    }
    return pids;
}

std::string PgConnection::Scrub(std::string message) const {
    for (const std::string& secret : secrets_)
        for (size_t at = message.find(secret); at != std::string::npos;
             at = message.find(secret, at))
            message.replace(at, secret.size(), "***");
    return message;
}

}  // namespace dvk
