/*
 * Threads share two things: the stop_ flag and the record of requests. The constructor picks a
 * free loopback port before starting the acceptor. The acceptor and every connection wait in short
 * poll or sleep steps, so they notice stop_ soon after the destructor raises it; the destructor
 * then joins them all. A connection parses one request, records a copy under mutex_, and gets an
 * HttpReply from the handler. It then applies the reply's delay and truncation and writes the
 * answer. Requests() hands out a copy of the record, so tests can read it while connections are
 * still running.
 */
#pragma once
// HttpTestServer: a small HTTP/1.1 server on 127.0.0.1 for the news client's tests. Every
// connection is served on a thread of its own, so that a slow answer does not hold up the
// next request; each connection carries one request and is closed after the answer. The
// handler decides the answer; every request is recorded.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace dvk::test {

// A header that appears twice keeps only its last value, since each line overwrites the map entry.
struct HttpRequest {
    std::string method, target;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string body;
    int delayMs = 0;        // before the answer starts
    bool cutShort = false;  // announce more bytes than are sent, then close
};

class HttpTestServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    // The zeroed sockaddr_in asks for port 0, so the system picks a free port, and getsockname
    // reads it back before the acceptor starts. Any failing step throws, and the thread is started
    // only after all of them succeed.
    explicit HttpTestServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, Addr(address), length) != 0 ||
            ::listen(listener_, 16) != 0 || ::getsockname(listener_, Addr(address), &length) != 0)
            throw std::runtime_error("the test server cannot listen on 127.0.0.1");
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    // stop_ must be set before the joins, because every loop ends only after it sees the flag. The
    // acceptor is joined first, so connections_ stops growing before it is walked.
    ~HttpTestServer() {
        stop_ = true;
        acceptor_.join();
        for (std::thread& t : connections_) t.join();
        ::close(listener_);
    }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<HttpRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    static sockaddr* Addr(sockaddr_in& a) { return reinterpret_cast<sockaddr*>(&a); }

    // The 20 ms poll keeps the loop checking stop_ instead of blocking in accept; time-outs and
    // poll errors just go round again. connections_ needs no lock because only this thread adds to
    // it and the destructor reads it after joining this thread.
    void Accept() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd >= 0) connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    // Reads until the head and the announced body are in; false when the client gave up.
    bool Read(int fd, HttpRequest& request) {
        std::string data;
        char buffer[65536];
        size_t headEnd = std::string::npos, need = 0;
        // Runs until the head terminator has been seen and data holds the head, its 4 terminator
        // bytes and need body bytes. For example, a head ending at offset 120 with Content-Length
        // 30 needs 154 bytes.
        while (headEnd == std::string::npos || data.size() < headEnd + 4 + need) {
            pollfd p{fd, POLLIN, 0};
            if (stop_ || ::poll(&p, 1, 20) < 0) return false;
            // POLLHUP is let through so that recv reports a closed peer by returning 0.
            if (!(p.revents & (POLLIN | POLLHUP))) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            data.append(buffer, static_cast<size_t>(n));
            // The head is parsed once, when the terminator first appears; body bytes from the same
            // recv are already in data.
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != data.npos)
                need = ParseHead(data.substr(0, headEnd), request);
        }
        // Bytes beyond the announced length are dropped.
        request.body = data.substr(headEnd + 4, need);
        return true;
    }

    // The request line is split at its first and last blanks. Each later line is read as name:
    // value, with the name lower-cased and leading blanks of the value skipped; lines without a
    // colon are ignored. Returns Content-Length, or 0 when it is absent.
    static size_t ParseHead(const std::string& head, HttpRequest& request) {
        size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        request.method = first.substr(0, first.find(' '));
        request.target = first.substr(first.find(' ') + 1);
        // For example, "GET /news/list?kind=0 HTTP/1.1" gives the target /news/list?kind=0.
        request.target = request.target.substr(0, request.target.rfind(' '));
        while (lineEnd != std::string::npos) {
            const size_t from = lineEnd + 2;
            lineEnd = head.find("\r\n", from);
            const std::string line = head.substr(from, lineEnd - from);
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
        const auto length = request.headers.find("content-length");
        return length == request.headers.end() ? 0 : std::stoul(length->second);
    }

    // The request is recorded before the handler runs, so a test sees it even while the reply is
    // still delayed. The delay is slept in 5 ms steps so that stop_ cuts it short.
    void Serve(int fd) {
        HttpRequest request;
        if (Read(fd, request)) {
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            const HttpReply reply = handler_(request);
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // With cutShort, a 16-byte body is announced as 116 bytes; closing the socket then
            // leaves the client with a truncated body.
            const size_t announced = reply.body.size() + (reply.cutShort ? 100 : 0);
            const std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                                    " X\r\nContent-Length: " + std::to_string(announced) +
                                    "\r\nConnection: close\r\n\r\n" + reply.body;
            for (size_t sent = 0; !stop_ && sent < out.size();) {
                // MSG_NOSIGNAL makes a write to a client that has hung up fail instead of raising
                // SIGPIPE, and the loop ends.
                const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
        }
        ::close(fd);
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // only the acceptor adds, only the end joins
    // Guards only requests_; it is mutable so that the const Requests() can lock it.
    mutable std::mutex mutex_;
    std::vector<HttpRequest> requests_;
};

}  // namespace dvk::test
