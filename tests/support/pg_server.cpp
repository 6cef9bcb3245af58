/*
 * Implements PgServer by running the PostgreSQL programs as child processes. The constructor picks
 * the newest installed server and makes a private temporary root holding data and socket folders.
 * It then runs initdb, starts postgres and polls until the server answers, calling Stop on any
 * failure so that no process or folder is left. Spawn forks and execs each program with stdin from
 * /dev/null and output appended to one log, switching to nobody when the test runs as root. Stop
 * sends SIGQUIT, escalates to SIGKILL after ten seconds and deletes the root; Execute opens one
 * libpq connection per statement.
 */
#include "support/pg_server.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "common/error.h"

namespace dvk::test {
namespace fs = std::filesystem;
namespace {

// Bootstrap superuser given to initdb -U and put in every connection string; with trust
// authentication it connects without a password.
const char* const kRole = "dorvani";

// The newest server programs of Debian's package.
std::string FindServerBin() {
    std::error_code ec;
    // Version folders are compared by atoi of their name, so 16 beats 15, and a name without
    // leading digits counts as 0.
    int best = -1;
    std::string bin;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const fs::path dir = entry.path() / "bin";
        const int version = std::atoi(entry.path().filename().c_str());
        // A folder counts only when both postgres and initdb exist, because the constructor runs
        // both.
        if (version > best && fs::exists(dir / "postgres", ec) && fs::exists(dir / "initdb", ec)) {
            best = version;
            bin = dir.string();
        }
    }
    if (bin.empty())
        throw Error(
            "Сервер PostgreSQL для тестов не найден (/usr/lib/postgresql/<версия>/bin): "
            "установите пакет postgresql (scripts/setup-deps.sh).");
    return bin;
}

// Whether every folder from the root down to path lets others pass through.
bool TraversableByAll(fs::path path) {
    // Walks up from the absolute path and checks S_IXOTH on each folder; a failed stat also counts
    // as not traversable, and the loop ends once the root itself passes.
    for (path = fs::absolute(path);; path = path.parent_path()) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
        if (path == path.root_path()) return true;
    }
}

// A file that cannot be opened gives an empty string; the result is appended to error messages as
// the server log.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Wraps a libpq conninfo value in single quotes and backslash-escapes quotes and backslashes, so a
// path with spaces stays one value; a'b becomes 'a\'b'.
std::string Quoted(const std::string& value) {
    std::string q = "'";
    for (char ch : value) {
        if (ch == '\'' || ch == '\\') q += '\\';
        q += ch;
    }
    return q + "'";
}

// Starts a program with its output appended to log, as uid/gid when they are not -1; with
// dieWithParent it gets SIGQUIT (PostgreSQL's "stop at once") when the calling thread ends.
pid_t Spawn(const std::vector<std::string>& args, const std::string& log, int uid, int gid,
            bool dieWithParent) {
    // execv needs a null-terminated array of char*; the pointers refer into args, which stays
    // alive for the whole call.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // O_CLOEXEC keeps this descriptor out of the exec'd program; only the dup2 copies on 1 and 2
    // survive, since dup2 does not carry the flag.
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (logFd < 0) throw Error("Не удалось создать файл " + log);
    // Taken before fork so the child can detect, after PR_SET_PDEATHSIG, that the parent died in
    // between: getppid would then differ.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Between fork and exec only async-signal-safe calls: the test may run threads.
        const int devnull = ::open("/dev/null", O_RDONLY);
        // Exit code 126 marks a failed setup in the child and 127 a failed exec; WaitExit reports
        // them like any other exit status.
        if (devnull < 0 || ::dup2(devnull, 0) < 0 || ::dup2(logFd, 1) < 0 || ::dup2(logFd, 2) < 0)
            ::_exit(126);
        // Supplementary groups are dropped and the gid is set first, because once setuid drops
        // root the process could no longer change its groups.
        if (uid >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(gid)) != 0 ||
                         ::setuid(static_cast<uid_t>(uid)) != 0))
            ::_exit(126);
        // Set after the change of user, which would clear it.
        if (dieWithParent && (::prctl(PR_SET_PDEATHSIG, SIGQUIT) != 0 || ::getppid() != parent))
            ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(logFd);
    // The parent closes its copy of the log descriptor before checking fork's result, so a failed
    // fork does not keep it open.
    if (pid < 0) throw Error("Не удалось запустить " + args[0]);
    return pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal maps to 128 plus the signal number, as shells do; SIGKILL (9)
    // gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

PgServer::PgServer(Options options) : options_(options) {
    bin_ = FindServerBin();
    // PostgreSQL will not run as root, so a root process takes the uid and gid of nobody for every
    // program it spawns.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) throw Error("Нет пользователя nobody, от имени которого запустить сервер");
        runAsUid_ = static_cast<int>(nobody->pw_uid);
        runAsGid_ = static_cast<int>(nobody->pw_gid);
    }
    fs::path base = fs::temp_directory_path();
    // The nobody user must pass through every parent of its folders; if the temp directory's path
    // blocks others, /tmp is used instead.
    if (asRoot && !TraversableByAll(base)) base = "/tmp";
    std::string pattern = (base / "dvk_pg_XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place and creates the folder with mode 0700, hence the chmod
    // to 0711 below when running as root.
    if (!::mkdtemp(pattern.data())) throw Error("Не удалось создать временную папку " + pattern);
    root_ = pattern;
    dataDir_ = root_ + "/data";
    socketDir_ = root_ + "/sock";
    log_ = root_ + "/server.log";
    try {
        fs::create_directory(dataDir_);
        fs::create_directory(socketDir_);
        if (asRoot) {
            // The server's user passes through the root folder and owns the two inside it.
            ::chmod(root_.c_str(), 0711);
            for (const std::string& dir : {dataDir_, socketDir_})
                if (::chown(dir.c_str(), static_cast<uid_t>(runAsUid_),
                            static_cast<gid_t>(runAsGid_)) != 0)
                    throw Error("Не удалось передать папку " + dir + " пользователю nobody");
        }
        // In a private socket folder any number is free; it only names the socket file.
        port_ = 20000 + static_cast<int>(::getpid() % 30000);
        // Order matters: initdb must finish the cluster before postgres starts on it, and
        // readiness is checked last.
        InitCluster();
        Start();
        WaitUntilReady();
    } catch (...) {
        // Stop kills whatever was already started and removes the root folder; the original
        // exception is then rethrown.
        Stop();
        throw;
    }
}

PgServer::~PgServer() { Stop(); }

PgServer& PgServer::Shared() {
    // A function-local static: it is built at the first call and destroyed at process exit, which
    // runs Stop through the destructor.
    static PgServer server;
    return server;
}

void PgServer::InitCluster() {
    // Trust authentication, no locale and UTF8 make connections password-free and independent of
    // the machine's locale; --no-sync skips flushing the new cluster to disk.
    const pid_t pid = Spawn({bin_ + "/initdb", "-D", dataDir_, "-U", kRole, "-A", "trust", "-E",
                             "UTF8", "--no-locale", "--no-sync", "--no-instructions"},
                            log_, runAsUid_, runAsGid_, false);
    if (WaitExit(pid) != 0)
        throw Error("initdb не создал кластер PostgreSQL для тестов:\n" + ReadFile(log_));
}

void PgServer::Start() {
    // An empty listen_addresses turns TCP off, so the server is reachable only through the socket
    // in socketDir_.
    std::vector<std::string> args = {bin_ + "/postgres",
                                     "-D",
                                     dataDir_,
                                     "-k",
                                     socketDir_,
                                     "-p",
                                     std::to_string(port_),
                                     "-c",
                                     "listen_addresses=",
                                     "-c",
                                     "max_connections=60"};
    // Unless durable is set, fsync, synchronous commit and full page writes are turned off.
    if (!options_.durable)
        for (const char* off : {"fsync=off", "synchronous_commit=off", "full_page_writes=off"})
            args.insert(args.end(), {"-c", off});
    // Only the server gets dieWithParent; initdb is waited for synchronously.
    pid_ = Spawn(args, log_, runAsUid_, runAsGid_, true);
}

void PgServer::WaitUntilReady() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const std::string conninfo = Conninfo("postgres");
    // Polls every 20 ms. If the postgres child has already exited, pid_ is reset so Stop will not
    // signal a reaped pid, and the log goes into the error.
    while (PQping(conninfo.c_str()) != PQPING_OK) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw Error("Сервер PostgreSQL для тестов не запустился:\n" + ReadFile(log_));
        }
        if (std::chrono::steady_clock::now() > deadline)
            throw Error("Сервер PostgreSQL для тестов не ответил за минуту:\n" + ReadFile(log_));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void PgServer::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGQUIT);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                WaitExit(pid_);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
    }
    if (!root_.empty()) {
        // A server process that outlived the postmaster by a moment may still add a file.
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::error_code ec;
            fs::remove_all(root_, ec);
            // Up to three attempts, 100 ms apart; an error on the last attempt is ignored and
            // root_ is cleared anyway, so a second Stop does nothing.
            if (!ec) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        root_.clear();
    }
}

std::string PgServer::Conninfo(const std::string& database) const {
    // A socket folder as host makes libpq use the Unix socket, and the port only names the socket
    // file, as in .s.PGSQL.20123.
    return "host=" + Quoted(socketDir_) + " port=" + std::to_string(port_) +
           " dbname=" + Quoted(database) + " user=" + kRole;
}

std::string PgServer::CreateDatabase(const std::string& name) {
    std::string quoted = "\"";
    // Doubles embedded double quotes to form a quoted identifier, with the closing quote appended
    // in the statement; a"b becomes "a""b".
    for (char ch : name) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    // Sent through the postgres database; template0 lets UTF8 be chosen whatever encoding
    // template1 has.
    Execute(Conninfo("postgres"),
            "CREATE DATABASE " + quoted + "\" ENCODING 'UTF8' TEMPLATE template0");
    return Conninfo(name);
}

std::string PgServer::CreateDatabase() {
    // A per-server counter, so names run db1, db2 and so on; they are not checked against
    // databases created by name.
    return CreateDatabase("db" + std::to_string(++databases_));
}

std::string PgServer::Execute(const std::string& conninfo, const std::string& sql) {
    // Each call opens a new connection; the object must be finished even when connecting failed,
    // hence PQfinish before the throw.
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string reason = PQerrorMessage(conn);
        PQfinish(conn);
        throw Error("Нет связи с сервером PostgreSQL для тестов: " + reason);
    }
    PGresult* result = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    std::string value;
    std::string failure;
    // The error text is copied before PQfinish frees the connection; a successful statement yields
    // row 0, column 0, or "" when there are no rows or columns.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        failure = PQerrorMessage(conn);
    else if (PQntuples(result) > 0 && PQnfields(result) > 0)
        value = PQgetvalue(result, 0, 0);
    PQclear(result);
    PQfinish(conn);
    if (!failure.empty()) throw Error("Сервер PostgreSQL для тестов: " + sql + ": " + failure);
    return value;
}

}  // namespace dvk::test
