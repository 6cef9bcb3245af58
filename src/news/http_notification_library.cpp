/*
 * Implements the HTTP news library. Fetch performs one bounded libcurl request, Hosts fetches and
 * caches the service list, and Post and ShowNewsList walk those hosts in order until one gives a
 * usable 2xx answer. All requests of one operation share a single Deadline, so each later host
 * gets only the time the earlier ones left. Asynchronous sends run on their own threads, recorded
 * in workers_; JoinFinished reaps the finished ones before each new send, and Free cancels and
 * joins the rest. mutex_ guards the host cache and the worker list, while cancel_ is an atomic
 * that curl's progress callback reads.
 */
#include "news/http_notification_library.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

namespace dvk {
namespace {

using SteadyClock = std::chrono::steady_clock;

// A single deleter type with one overload per curl object kind lets CurlPtr<T> free each object
// with its matching cleanup call.
struct CurlDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
template <class T>
using CurlPtr = std::unique_ptr<T, CurlDeleter>;

CurlPtr<CURL> NewHandle() {
    static std::once_flag once;
    // curl_global_init must run before the first easy handle is made, and call_once makes it run a
    // single time even when several threads create their first handles at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return CurlPtr<CURL>(curl_easy_init());
}

// The point by which an operation must be over, and what is left of it.
class Deadline {
public:
    explicit Deadline(long budgetMs)
        : end_(SteadyClock::now() + std::chrono::milliseconds(budgetMs)) {}
    long LeftMs() const {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end_ - SteadyClock::now());
        // The result is clamped at zero, so an expired deadline reads 0 ms rather than a negative
        // value; Fetch treats 0 as no time left.
        return std::max<long>(0, static_cast<long>(left.count()));
    }

private:
    SteadyClock::time_point end_;
};

struct Body {
    std::string bytes;
    bool tooLong = false;
};

size_t TakeChunk(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    // The check is made on the running total, so the limit holds for the whole body however curl
    // splits it; e.g. with 1048000 bytes held, a 1000-byte chunk passes the 1048576 limit and is
    // refused.
    if (body->bytes.size() + n > kNewsAnswerLimit) {
        body->tooLong = true;
        return 0;  // curl ends the transfer with an error
    }
    body->bytes.append(data, n);
    return n;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes curl abort the transfer, so setting cancel stops a transfer that is
    // already in progress.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct Exchange {
    std::string url;
    const std::string* post = nullptr;  // GET when null
    curl_slist* headers = nullptr;
};

// The body of a 2xx answer, or nullopt for anything else: no connection, time-out, refused
// certificate, an answer too long, cancelled.
std::optional<std::string> Fetch(const Exchange& x, const Deadline& deadline, long connectMs,
                                 const std::atomic<bool>& cancel) {
    const long left = deadline.LeftMs();
    // These checks come before any handle is made. The address is checked for each host
    // separately, so a disallowed entry in the service list just fails and Post moves on to the
    // next host.
    if (left <= 0 || cancel || !NewsAddressAllowed(x.url)) return std::nullopt;
    CurlPtr<CURL> h = NewHandle();
    if (!h) return std::nullopt;
    Body body;
    CURL* c = h.get();
    curl_easy_setopt(c, CURLOPT_URL, x.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // With only http and https allowed and redirects not followed, the request never reaches an
    // address that NewsAddressAllowed did not check.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Without signals, curl's timeouts can be used from the worker threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // The connect limit is capped by what remains; e.g. with 800 ms left and connectMs at 3000,
    // both the connect timeout and the total timeout are 800.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, std::min(connectMs, left));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, left);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, TakeChunk);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    // Progress reporting must be on for curl to call the transfer-info callback at all.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &cancel);
    // The header list belongs to the caller; Post keeps it alive across the requests to every
    // host.
    if (x.headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, x.headers);
    if (x.post) {
        // POSTFIELDS does not copy the data, so the string must outlive curl_easy_perform; the
        // explicit size keeps any zero bytes in the body.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, x.post->data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(x.post->size()));
    }
    // tooLong is checked as well, so a cut-off body is never returned.
    if (curl_easy_perform(c) != CURLE_OK || body.tooLong) return std::nullopt;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Only a 2xx status counts as an answer: redirects, errors and a missing status of 0 all make
    // the host count as not answering.
    if (status < 200 || status > 299) return std::nullopt;
    return std::move(body.bytes);
}

std::string Trimmed(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

// curl itself resolves "localhost" to the loopback address only.
bool IsLoopback(const std::string& host) {
    in_addr v4{};
    return host == "localhost" || host == "[::1]" ||
           (inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127);
}

}  // namespace

bool NewsAddressAllowed(const std::string& url) {
    CurlPtr<CURLU> u(curl_url());
    // A URL that curl cannot parse is refused.
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(u.get(), CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(u.get(), CURLUPART_HOST, &host, 0);
    // A part that curl does not return stays null and becomes an empty string, which matches
    // neither scheme; the copies are made before curl_free releases the originals.
    const std::string s = scheme ? scheme : "";
    const std::string h = host ? host : "";
    curl_free(scheme);
    curl_free(host);
    return s == "https" || (s == "http" && IsLoopback(h));
}

std::vector<std::string> ParseServiceList(const std::string& json) {
    // With exceptions off, malformed text parses to a discarded value that fails is_object, so it
    // gives no hosts.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    std::vector<std::string> hosts;
    if (!doc.is_object() || !doc.contains("hosts") || !doc["hosts"].is_array()) return hosts;
    // Entries that are not strings, or are empty, are skipped; the rest keep their order, because
    // the hosts are tried in it.
    for (const auto& host : doc["hosts"])
        if (host.is_string() && !host.get<std::string>().empty())
            hosts.push_back(host.get<std::string>());
    return hosts;
}

std::optional<std::vector<NewsItem>> ParseNewsList(const std::string& json) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    // A document without an items array is nullopt, so ShowNewsList tries the next host; an empty
    // array is a valid empty list.
    if (!doc.is_object() || !doc.contains("items") || !doc["items"].is_array()) return std::nullopt;
    std::vector<NewsItem> items;
    for (const auto& entry : doc["items"]) {
        // Entries that are not objects are skipped; a missing or wrongly typed field leaves that
        // member as NewsItem initialises it.
        if (!entry.is_object()) continue;
        const auto text = [&entry](const char* key) {
            return entry.contains(key) && entry[key].is_string() ? entry[key].get<std::string>()
                                                                 : std::string();
        };
        NewsItem item;
        if (entry.contains("id") && entry["id"].is_number_integer())
            item.Id = entry["id"].get<int>();
        item.Title = text("title");
        item.Date = text("date");
        item.Text = text("text");
        items.push_back(std::move(item));
    }
    return items;
}

HttpNotificationLibrary::HttpNotificationLibrary(ListView view, NewsTimeouts timeouts)
    : view_(std::move(view)), timeouts_(timeouts) {}

HttpNotificationLibrary::~HttpNotificationLibrary() { Free(); }

bool HttpNotificationLibrary::Init(const std::string& serviceList, const std::string&,
                                   int asyncTimeoutMs, int) {
    serviceList_ = serviceList;
    // A timeout that is not positive keeps the previous asynchronous budget, 30000 ms at first.
    if (asyncTimeoutMs > 0) asyncMs_ = asyncTimeoutMs;
    // Init clears cancel_, so a library that Free has stopped can be initialised again.
    cancel_ = false;
    // With an empty service list the library stays uninitialised, and each operation then does
    // nothing.
    initialised_ = !serviceList.empty();
    return initialised_;
}

std::vector<std::string> HttpNotificationLibrary::Hosts(long budgetMs) {
    {
        std::lock_guard lock(mutex_);
        // The lock is held only to read the cache; the network fetch below runs without it, so
        // other threads are not blocked for its length.
        if (!hosts_.empty()) return hosts_;
    }
    const auto list = Fetch({serviceList_}, Deadline(budgetMs), timeouts_.connectMs, cancel_);
    std::vector<std::string> hosts = list ? ParseServiceList(*list) : std::vector<std::string>{};
    std::lock_guard lock(mutex_);
    // Two threads may both have fetched; the first non-empty list to be stored wins, and an empty
    // result never fills the cache, so a failed fetch is tried again next time.
    if (hosts_.empty()) hosts_ = hosts;
    return hosts_;
}

std::string HttpNotificationLibrary::Post(const std::string& target, const std::string& json,
                                          int lastCommonId, int lastPersonalId, long budgetMs) {
    const Deadline deadline(budgetMs);
    curl_slist* list = nullptr;
    // The header list is built once for all hosts. "Expect:" with no value stops curl from sending
    // Expect: 100-continue, so the body goes out without waiting for the server.
    for (const std::string& line :
         {std::string("Content-Type: application/json; charset=windows-1251"),
          "X-Last-Common-Id: " + std::to_string(lastCommonId),
          "X-Last-Personal-Id: " + std::to_string(lastPersonalId), std::string("Expect:")}) {
        curl_slist* grown = curl_slist_append(list, line.c_str());
        // curl_slist_append answers null on failure and leaves the old list intact, so that list
        // is freed here before giving up.
        if (!grown) {
            curl_slist_free_all(list);
            return {};
        }
        list = grown;
    }
    const CurlPtr<curl_slist> headers(list);
    // Hosts gets only the time left on this operation's deadline, so fetching the service list
    // counts against the same budget as the posts.
    for (const std::string& host : Hosts(deadline.LeftMs())) {
        // An empty target posts to the host address itself.
        const std::string url = target.empty() ? host : Trimmed(host) + "/" + target;
        if (auto answer =
                Fetch({url, &json, headers.get()}, deadline, timeouts_.connectMs, cancel_))
            return *answer;
    }
    return {};
}

std::string HttpNotificationLibrary::ExecutePost(const std::string& target, const std::string& json,
                                                 int lastCommonId, int lastPersonalId) {
    if (!initialised_) return {};
    return Post(target, json, lastCommonId, lastPersonalId, timeouts_.syncMs);
}

bool HttpNotificationLibrary::ExecutePostAsync(const std::string& target, const std::string& json,
                                               int lastCommonId, int lastPersonalId,
                                               PostDone done) {
    if (!initialised_ || cancel_) return false;
    // Finished workers are joined before a new one starts, so the list holds only threads that may
    // still be running.
    JoinFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // target, json and done are copied into the thread, so the caller's values may go away; this
    // is captured, so the object must live until Free joins the thread, which the destructor
    // calls.
    std::thread thread([this, target, json, lastCommonId, lastPersonalId, done, finished] {
        const std::string answer = Post(target, json, lastCommonId, lastPersonalId, asyncMs_);
        // An empty answer, including a 2xx answer with an empty body, is reported as a failure.
        if (!cancel_ && done) done(!answer.empty(), answer);
        *finished = true;
    });
    std::lock_guard lock(mutex_);
    // The thread starts before the lock is taken and may finish before it is recorded; its
    // finished flag still lets a later JoinFinished join it.
    workers_.push_back({std::move(thread), finished});
    return true;
}

int HttpNotificationLibrary::ShowNewsList(NewsListKind kind) {
    if (!initialised_) return 0;
    const Deadline deadline(timeouts_.syncMs);
    // The kind is sent as its integer value; e.g. kind 1 gives "/list?kind=1".
    const std::string query = "/list?kind=" + std::to_string(static_cast<int>(kind));
    for (const std::string& host : Hosts(deadline.LeftMs())) {
        const auto body = Fetch({Trimmed(host) + query}, deadline, timeouts_.connectMs, cancel_);
        if (!body) continue;
        const auto items = ParseNewsList(*body);
        if (!items) continue;
        // The view runs on this thread before the count is returned; without a view the count is
        // returned all the same.
        if (view_) view_(kind, *items);
        return static_cast<int>(items->size());
    }
    return 0;
}

void HttpNotificationLibrary::JoinFinished() {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (*it->finished) {
            // The flag is set as the thread's last step, so this join returns almost at once.
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpNotificationLibrary::Free() {
    // cancel_ is set first, so running transfers abort at their next progress callback and new
    // asynchronous sends are refused.
    cancel_ = true;
    std::vector<Worker> workers;
    {
        std::lock_guard lock(mutex_);
        // Workers are taken out under the lock and joined outside it; a worker still inside Hosts
        // needs mutex_, so joining while holding it would deadlock.
        workers.swap(workers_);
        // The cached hosts are dropped, so the next use fetches the service list again.
        hosts_.clear();
    }
    for (Worker& worker : workers) worker.thread.join();
    initialised_ = false;
}

}  // namespace dvk
