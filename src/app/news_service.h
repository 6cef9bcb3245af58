#pragma once
// NewsService: what the main window needs of the news client. The news client registers an
// implementation with the program; without one the session hooks do nothing and the news
// panels stay hidden.
#include <string>

#include "news/news_ids.h"

namespace dvk {

struct NewsBlock {
    bool HasNew = false;  // the server has something the user has not seen
    int LastId = 0;
    std::string LastTitle;
};

// The last answer of the news server.
struct NewsAnswer {
    std::string ImportantTitle;
    NewsBlock Personal;
    NewsBlock Common;
    int TimerInterval = 0;  // seconds until the next poll, as the server asks
};

// Who the session is opened for.
struct NewsContact {
    std::string Name, Address, PhoneLine, EMail;
};

class NewsService {
public:
    virtual ~NewsService() = default;
    virtual void OpenSession(const NewsContact& contact) = 0;
    virtual void CloseSession() = 0;
    // Sends a news request; its answer becomes LastAnswer (possibly later, on this thread).
    virtual void RequestNews(int lastCommonId, int lastPersonalId) = 0;
    // nullptr until an answer came. Flags cleared by the window stay cleared.
    virtual NewsAnswer* LastAnswer() = 0;
    virtual void ShowCommonNews() = 0;
    virtual void ShowPersonalNews() = 0;
    // The identifiers the user has seen: those kept from the previous session until the
    // window reports its own (RequestNews does too). Closing the session keeps them.
    virtual NewsIds LastSeen() const { return {}; }
    virtual void SetLastSeen(const NewsIds&) {}
};

}  // namespace dvk
