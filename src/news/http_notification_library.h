#pragma once
// HttpNotificationLibrary: the notification library over HTTP(S) with libcurl. Its wire
// contract is written down in docs/formats/news-service.md; in short:
//
//   service list  GET <serviceList>            {"hosts": ["<news address>", ...]}
//   request       POST <news address>          the request JSON (cp1251), the identifiers in
//                                              X-Last-Common-Id and X-Last-Personal-Id
//   news list     GET <news address>/list?kind=0|1
//                                              {"items": [{"id","title","date","text"}]}
//
// The service list is fetched when first needed and kept once it named a host; the hosts are
// tried in its order until one answers with a 2xx status. Only https:// addresses are used,
// and http:// ones on the loopback address; any other address counts as not answering, as
// does an answer above kNewsAnswerLimit bytes or a certificate that does not verify.
//
// Time: a connection must stand within NewsTimeouts::connectMs; a synchronous operation
// (ExecutePost, ShowNewsList with its fetch) ends within NewsTimeouts::syncMs whatever the number
// of hosts, an asynchronous send within the integer given to Init. Free cancels the sends in
// flight and waits for their threads; no completion routine runs after it.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "news/notification_library.h"

namespace dvk {

inline constexpr size_t kNewsAnswerLimit = 1 << 20;

struct NewsTimeouts {
    long connectMs = 3000;
    long syncMs = 5000;
};

class HttpNotificationLibrary final : public NotificationLibrary {
public:
    // Shows a fetched list to the user (modally, on the calling thread).
    using ListView = std::function<void(NewsListKind kind, const std::vector<NewsItem>& items)>;
    explicit HttpNotificationLibrary(ListView view, NewsTimeouts timeouts = {});
    ~HttpNotificationLibrary() override;
    HttpNotificationLibrary(const HttpNotificationLibrary&) = delete;
    HttpNotificationLibrary& operator=(const HttpNotificationLibrary&) = delete;

    bool Init(const std::string& serviceList, const std::string& configKey, int asyncTimeoutMs,
              int flag) override;
    std::string ExecutePost(const std::string& target, const std::string& json, int lastCommonId,
                            int lastPersonalId) override;
    bool ExecutePostAsync(const std::string& target, const std::string& json, int lastCommonId,
                          int lastPersonalId, PostDone done) override;
    int ShowNewsList(NewsListKind kind) override;
    void Free() override;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    std::vector<std::string> Hosts(long deadlineMs);
    std::string Post(const std::string& target, const std::string& json, int lastCommonId,
                     int lastPersonalId, long budgetMs);
    void JoinFinished();

    ListView view_;
    NewsTimeouts timeouts_;
    std::string serviceList_;
    long asyncMs_ = 30000;
    bool initialised_ = false;
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;  // hosts_ and workers_
    std::vector<std::string> hosts_;
    std::vector<Worker> workers_;
};

// Whether a news address may be used: https://, or http:// to 127.0.0.0/8, ::1 or localhost.
bool NewsAddressAllowed(const std::string& url);

// The service list and news list documents; nothing (no hosts, nullopt) for a text that is
// not such a document.
std::vector<std::string> ParseServiceList(const std::string& json);
std::optional<std::vector<NewsItem>> ParseNewsList(const std::string& json);

}  // namespace dvk
