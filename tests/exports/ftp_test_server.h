#pragma once
// A real FTP server for the upload tests: ftp_server.py (pyftpdlib) started as a child process
// on 127.0.0.1, serving a temporary home folder to one user; stopped when the object goes.
// Port() is 0 when the server could not be started (no pyftpdlib): the test then skips.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace dvk::test {

class FtpTestServer {
public:
    static constexpr const char* kUser = "supplier";
    static constexpr const char* kPassword = "s3cret-Pa55";

    // mode: "" a plain server, "break" one that drops every upload after its first block,
    // "silent" one that accepts connections and never answers.
    explicit FtpTestServer(const std::string& mode = "") {
        std::filesystem::create_directories(Home());
        std::vector<std::string> args = {
            DVK_PYTHON,     DVK_FTP_SERVER_SCRIPT,        Home().string(), kUser, kPassword,
            Log().string(), mode.empty() ? "plain" : mode};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        const std::string errLog = (folder_.Path() / "server.err").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, errLog.c_str(), O_WRONLY | O_CREAT, 0644);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            pid_ = 0;
            close(out[0]);
            return;
        }
        port_ = ReadPort(out[0]);
        close(out[0]);
    }
    ~FtpTestServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    int Port() const { return port_; }
    std::filesystem::path Home() const { return folder_.Path() / "home"; }
    // The names of the files the server received completely, in order, as stored.
    std::vector<std::string> Stored() const {
        std::vector<std::string> names;
        std::ifstream log(Log());
        for (std::string line; std::getline(log, line);) names.push_back(line);
        return names;
    }
    // The files in the home folder and below, relative to it, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(Home()))
            if (e.is_regular_file())
                names.push_back(std::filesystem::relative(e.path(), Home()).string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path Log() const { return folder_.Path() / "stored.log"; }

    // The first line the server prints; 0 when it prints none within a few seconds.
    static int ReadPort(int fd) {
        std::string line;
        pollfd p{fd, POLLIN, 0};
        while (line.find('\n') == std::string::npos && poll(&p, 1, 5000) > 0) {
            char buf[64];
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<size_t>(n));
        }
        try {
            return std::stoi(line);
        } catch (const std::exception&) {
            return 0;
        }
    }

    TempFolder folder_;
    pid_t pid_ = 0;
    int port_ = 0;
};

}  // namespace dvk::test
