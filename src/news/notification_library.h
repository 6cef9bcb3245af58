#pragma once
// NotificationLibrary: the five operations the news client needs of whatever carries its
// messages to the news server. Texts are cp1251 bytes. No operation raises or reports to the
// user; failure is an empty answer or a false flag.
//
// Init comes first and Free last; after Free nothing is called, and no completion routine runs
// once Free has returned.
#include <functional>
#include <string>
#include <vector>

namespace dvk {

// One entry of a news list; texts in UTF-8.
struct NewsItem {
    int Id = 0;
    std::string Title;
    std::string Date;  // "yyyy-mm-dd"
    std::string Text;
};

enum class NewsListKind { Common = 0, Personal = 1 };

class NotificationLibrary {
public:
    // ok is false when nothing usable came; answer is the body that came (cp1251).
    using PostDone = std::function<void(bool ok, const std::string& answer)>;

    virtual ~NotificationLibrary() = default;
    // serviceList: where to learn the news server's addresses; configKey: the key the caller
    // keeps its values under; asyncTimeoutMs bounds each asynchronous send; flag is reserved.
    virtual bool Init(const std::string& serviceList, const std::string& configKey,
                      int asyncTimeoutMs, int flag) = 0;
    // Sends json and waits for the answer; "" when none came.
    virtual std::string ExecutePost(const std::string& target, const std::string& json,
                                    int lastCommonId, int lastPersonalId) = 0;
    // Returns at once; done runs later, possibly on another thread. false: not accepted
    // (done will not run).
    virtual bool ExecutePostAsync(const std::string& target, const std::string& json,
                                  int lastCommonId, int lastPersonalId, PostDone done) = 0;
    // Shows the list of the kind to the user and returns when the user is done with it.
    virtual int ShowNewsList(NewsListKind kind) = 0;
    virtual void Free() = 0;
};

}  // namespace dvk
