#pragma once
// PgConnection: one libpq connection to the registry's server. Statements run with bound
// parameters only (text format, UTF-8, dates as ISO text), one statement per call. A failure
// raises PgError, which tells a lost connection ("Нет связи с сервером реестра ...") from an
// error the server reported, and carries the server's SQLSTATE. Messages name the server and
// the database (PgPlace), never the connection string, and never hold a password.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"

struct pg_conn;
struct pg_result;

namespace dvk {

class PgError : public Error {
public:
    PgError(const std::string& message, std::string sqlState, bool lost)
        : Error(message), sqlState_(std::move(sqlState)), lost_(lost) {}
    // The server's five-character code ("23505"); empty when the server reported none.
    const std::string& SqlState() const { return sqlState_; }
    // The connection is gone (or was never made): nothing more can be done on it.
    bool Lost() const { return lost_; }

private:
    std::string sqlState_;
    bool lost_;
};

// "сервер <host>:<port>, база <dbname>" of a connection string (the environment's PGHOST and
// the like fill what it leaves out). A string libpq cannot read raises dvk::Error that does
// not repeat it.
std::string PgPlace(const std::string& conninfo);

class PgResult {
public:
    explicit PgResult(pg_result* result);
    ~PgResult();
    PgResult(PgResult&&) noexcept;
    PgResult& operator=(PgResult&&) = delete;
    PgResult(const PgResult&) = delete;

    [[nodiscard]] int Rows() const;
    // The value in text form; "" for NULL.
    [[nodiscard]] std::string Text(int row, int column) const;
    // Rows an INSERT, UPDATE or DELETE touched.
    [[nodiscard]] long long Affected() const;
    // The command tag: "COMMIT", or "ROLLBACK" for a COMMIT of a failed transaction.
    [[nodiscard]] std::string Command() const;

private:
    pg_result* result_;
};

using PgParams = std::vector<std::optional<std::string>>;  // nullopt binds NULL

class PgConnection {
public:
    // Connects, waiting at most the connection string's connect_timeout (5 s when it names
    // none). password, when not empty, overrides the string's and ~/.pgpass. A server that is
    // down or refuses the login raises PgError with Lost().
    PgConnection(const std::string& conninfo, const std::string& password);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    PgResult Exec(const std::string& sql, const PgParams& params = {});
    // Whether the connection is still up as far as the client knows.
    [[nodiscard]] bool Alive() const;
    [[nodiscard]] int Socket() const;
    [[nodiscard]] int BackendPid() const;
    [[nodiscard]] const std::string& Place() const { return place_; }
    // The sending backends' pids of the notifications that arrived, without waiting; raises
    // PgError (Lost) when the connection is gone.
    std::vector<int> TakeNotifications();

private:
    [[noreturn]] void Fail(pg_result* result);
    std::string Scrub(std::string message) const;

    std::string place_;
    std::vector<std::string> secrets_;
    pg_conn* conn_ = nullptr;
};

}  // namespace dvk
