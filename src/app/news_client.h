#pragma once
// NewsClient: the news service of the desktop program. It runs a NewsSession over the HTTP
// notification library, keeps the last-seen identifiers in the per-user key store under the
// configuration key, shows news lists in TNewsListForm, and gives the main window the current
// answer. Answers of polls arrive on the library's threads and are applied on the thread the
// client was made on (the user interface's), through its event queue; so the window never
// sees an answer half replaced.
#include <QObject>
#include <memory>
#include <string>

#include "app/news_service.h"
#include "news/http_notification_library.h"
#include "news/news_session.h"

namespace dvk {

class KeyStore;
class TdvkSetup;

// The identifiers as integer values of the configuration key.
class KeyStoreNewsIds final : public NewsIdStore {
public:
    explicit KeyStoreNewsIds(KeyStore& keys) : keys_(keys) {}
    NewsIds Load() override;
    void Save(const NewsIds& ids) override;

private:
    KeyStore& keys_;
};

class NewsClient final : public NewsService {
public:
    NewsClient(std::string serviceList, KeyStore& keys, NewsTimeouts timeouts = {});
    ~NewsClient() override;

    void OpenSession(const NewsContact& contact) override;
    void CloseSession() override;
    void RequestNews(int lastCommonId, int lastPersonalId) override;
    NewsAnswer* LastAnswer() override { return hasAnswer_ ? &answer_ : nullptr; }
    void ShowCommonNews() override;
    void ShowPersonalNews() override;
    NewsIds LastSeen() const override { return session_.LastSeen(); }
    void SetLastSeen(const NewsIds& ids) override { session_.SetLastSeen(ids); }

private:
    void TakeAnswer();
    // The list is fetched on this thread (up to the synchronous time-out): the pointer says
    // the click was taken until the list shows or the fetch gives up.
    void ShowList(NewsListKind kind);
    void EndWait();

    std::string serviceList_;
    // Queued answers go to this object; those still queued when it goes are dropped. Declared
    // before the library so that it outlives the library's threads.
    QObject receiver_;
    KeyStoreNewsIds ids_;
    HttpNotificationLibrary library_;
    NewsSession session_;
    NewsAnswer answer_;
    bool hasAnswer_ = false;
    bool waiting_ = false;
};

// The service list address: the environment variable DORVANI_NEWS_SERVICE_LIST when it is
// set (even to nothing), else the setting NewsServiceList.
std::string NewsServiceList(const TdvkSetup& setup);

// The client for that address, or nullptr when it is empty: no news, no network.
std::unique_ptr<NewsService> MakeNewsClient(const TdvkSetup& setup, KeyStore& keys);

}  // namespace dvk
