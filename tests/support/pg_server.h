#pragma once
// PgServer: a PostgreSQL server of Debian's package (postgresql, /usr/lib/postgresql/<ver>/bin)
// for tests and benchmarks, on a data folder of its own that is removed when it stops. It
// listens on a Unix socket in a private folder only (no TCP), lets the role "dorvani" in
// without a password, and hands out fresh databases. PostgreSQL refuses to run as root, so a
// process running as root (CI) runs it as "nobody". The server is told to quit when the
// thread that started it ends, so a crashed test leaves no server behind.
//
// Missing server programs, or a server that does not come up, raise dvk::Error saying so:
// tests that need a server fail rather than skip.
#include <string>

namespace dvk::test {

class PgServer {
public:
    struct Options {
        // Commits wait for the disk, as on a workstation's server; off, tests run faster.
        bool durable = false;
    };

    explicit PgServer(Options options);
    PgServer() : PgServer(Options{}) {}
    ~PgServer();
    PgServer(const PgServer&) = delete;
    PgServer& operator=(const PgServer&) = delete;

    // The one server of this process, started at the first call (from the main thread).
    static PgServer& Shared();

    // A new, empty UTF-8 database; its connection string. Without a name, one not used yet.
    std::string CreateDatabase(const std::string& name);
    std::string CreateDatabase();
    std::string Conninfo(const std::string& database) const;

    // Runs one statement as the superuser; the first value of its result ("" when none).
    std::string Execute(const std::string& conninfo, const std::string& sql);

    // Stops the server at once (as a crash would) and removes its folders.
    void Stop();

private:
    void InitCluster();
    void Start();
    void WaitUntilReady();

    Options options_;
    std::string root_, bin_, socketDir_, dataDir_, log_;
    int port_ = 0;
    int pid_ = -1;
    int runAsUid_ = -1, runAsGid_ = -1;  // -1: as this process
    int databases_ = 0;
};

}  // namespace dvk::test
