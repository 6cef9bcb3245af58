#pragma once
// NewsSession: the program's side of the news exchange, over a NotificationLibrary.
//
//   Open     reads the last-seen identifiers, prepares the library and sends the opening
//            request synchronously; a readable answer becomes the current answer.
//   Request  sends the same request asynchronously with the identifiers the window gives;
//            its answer, when one comes, replaces the current answer. A request sent while
//            another is in flight is still sent; the answer that arrives last wins.
//   ShowList shows a news list, only while there is a current answer.
//   Close    sends the closing request synchronously, drops the current answer, writes the
//            identifiers back and frees the library.
//
// Nothing here reports a failure: the current answer simply stays as it was (or absent).
// The session lives on one thread (the owner's, the user interface's in the program).
// Answers of asynchronous sends are handed to post, which must run the function on that
// thread later; so the current answer only ever changes on the owner's thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "news/news_answer.h"
#include "news/news_ids.h"
#include "news/news_request.h"
#include "news/notification_library.h"

namespace dvk {

struct NewsFirm {
    std::string Name, Address, EMail, PhoneLine;
};

struct NewsSessionSetup {
    std::string serviceList;  // handed to the library's Init
    std::string configKey;    // the key the identifiers are kept under
    NewsFirm firm;
    std::string programVersion;
    std::string programDate;  // "yyyy-mm-dd"
    std::string sessionId;    // NewSessionId() in the program
};

class NewsSession {
public:
    using PostToOwner = std::function<void(std::function<void()>)>;

    NewsSession(NotificationLibrary& library, NewsIdStore& ids, PostToOwner post);
    // Frees the library when the session was left open (no closing request is sent then).
    ~NewsSession();
    NewsSession(const NewsSession&) = delete;
    NewsSession& operator=(const NewsSession&) = delete;

    void Open(const NewsSessionSetup& setup);
    void Request(int lastCommonId, int lastPersonalId);
    void ShowList(NewsListKind kind);
    void Close();

    bool IsOpen() const { return state_ == State::Open; }
    // nullptr while no answer has been read.
    const TResponseAPP_DTO* Current() const { return current_ ? &*current_ : nullptr; }
    // The identifiers last seen: the stored ones after Open, then those of the last Request or
    // SetLastSeen. Close writes these.
    NewsIds LastSeen() const { return lastSeen_; }
    void SetLastSeen(const NewsIds& ids) { lastSeen_ = ids; }

    // Runs on the owner's thread whenever an answer has replaced the current one.
    std::function<void()> onAnswer;

private:
    enum class State { NotInitialised, Open, Closed };
    void Take(const std::string& answer);
    std::string Json();

    NotificationLibrary& library_;
    NewsIdStore& ids_;
    PostToOwner post_;
    State state_ = State::NotInitialised;
    TRequestDTO request_;
    std::optional<TResponseAPP_DTO> current_;
    NewsIds lastSeen_;
    // Answers posted to the owner after the session is gone find this expired.
    std::shared_ptr<NewsSession*> self_ = std::make_shared<NewsSession*>(this);
};

}  // namespace dvk
