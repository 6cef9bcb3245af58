// Whole news sessions through the HTTP notification library against a server on 127.0.0.1:
// open, polls whose answers cross, the news list, close; and every kind of bad server, which
// must leave no answer, tell the user nothing and keep within the time-out.
#include "news/news_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>

#include "common/text.h"
#include "news/http_notification_library.h"
#include "news/http_test_server.h"

namespace dvk {
namespace {

using test::HttpReply;
using test::HttpRequest;
using test::HttpTestServer;
using Ms = std::chrono::milliseconds;

// saved records that Save ran at all, so a test can tell a save of unchanged ids from no save.
class MemoryIds : public NewsIdStore {
public:
    NewsIds Load() override { return stored; }
    void Save(const NewsIds& ids) override { stored = ids, saved = true; }
    NewsIds stored;  // nothing kept yet: -1 and -1
    bool saved = false;
};

// The owner's thread as the tests see it: posted functions wait until the test runs them.
class OwnerQueue {
public:
    // The returned function only queues f and wakes WaitFor. Nothing runs until RunAll, so a test
    // can check the session before and after the owner's thread would apply a result.
    NewsSession::PostToOwner Post() {
        return [this](std::function<void()> f) {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(f));
            arrived_.notify_all();
        };
    }
    // Counts functions already queued as well; returns false when count is not reached within the
    // time.
    bool WaitFor(size_t count, Ms within = Ms(5000)) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, within, [&] { return queue_.size() >= count; });
    }
    // The queue is swapped out under the lock and run without it, so a function that posts again
    // does not deadlock; anything posted meanwhile waits for the next call.
    size_t RunAll() {
        std::vector<std::function<void()>> run;
        {
            std::lock_guard lock(mutex_);
            run.swap(queue_);
        }
        for (auto& f : run) f();
        return run.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::function<void()>> queue_;
};

long ElapsedMs(std::chrono::steady_clock::time_point since) {
    return static_cast<long>(
        std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - since).count());
}

// The quote in the firm's name forces an escape in the request body. The fixed session id lets the
// open request be matched by its start.
NewsSessionSetup SessionSetup(const std::string& serviceList) {
    NewsSessionSetup s;
    s.serviceList = serviceList;
    s.configKey = "\\SoftWare\\Test";
    s.firm = {"Окна \"Север\"", "Тверь", "okna@example.ru", "017 222-33-44"};
    s.programVersion = "3.81";
    s.programDate = "2026-12-01";
    s.sessionId = "20261213193005042007";
    return s;
}

// The text is pasted in unescaped, so callers pass no quotes.
std::string Answer(const std::string& hardNews, int commonId, const std::string& title) {
    return ToCp1251("{\"user_data\":{\"hardNews\":\"" + hardNews +
                    "\",\"timerInterval\":60},\"general_info\":{\"new_message\":true,\"last_id\":" +
                    std::to_string(commonId) + ",\"last_title\":\"" + title +
                    "\"},\"personal_info\":{\"new_message\":false,\"last_id\":7}}");
}

// The service list names a refused port and a remote plain-http address (never contacted)
// before the real news address: the hosts are tried in order until one answers.
HttpReply SessionServer(const HttpRequest& r, int port) {
    const std::string self = "http://127.0.0.1:" + std::to_string(port);
    if (r.target == "/hosts.json")
        return {200, R"({"hosts":["http://127.0.0.1:1/news","http://192.0.2.1/news",")" + self +
                         "/news\"]}"};
    if (r.target == "/news/list?kind=0")
        return {200, R"({"items":[{"id":41,"title":"Новая система","date":"2026-12-10",)"
                     R"("text":"Текст"},{"id":40,"title":"Старое"}]})"};
    if (r.method != "POST" || r.target != "/news") return {404, ""};
    const std::string common = r.headers.at("x-last-common-id");
    // Bodies without teOpenSession, such as the close, get an empty object. The others are told
    // apart by the common id they report: -1 is the first open, 41 answers after 400 ms and 42 at
    // once. Any other id waits 20 s, longer than the test waits.
    if (r.body.find("teOpenSession") == std::string::npos) return {200, "{}"};
    if (common == "-1") return {200, Answer("Профилактика", 40, "Старое")};
    if (common == "41") return {200, Answer("", 100, "Поздний"), 400};  // sent first, lands last
    if (common == "42") return {200, Answer("", 200, "Ранний")};
    return {200, Answer("", 300, "Медленный"), 20000};
}

TEST(NewsSession, OpenTwoPollsListAndClose) {
    std::atomic<int> port{0};
    HttpTestServer server([&port](const HttpRequest& r) { return SessionServer(r, port); });
    port = server.Port();
    std::vector<NewsItem> shown;
    HttpNotificationLibrary library(
        [&shown](NewsListKind kind, const std::vector<NewsItem>& items) {
            EXPECT_EQ(kind, NewsListKind::Common);
            shown = items;
        });
    MemoryIds ids;
    OwnerQueue owner;
    NewsSession session(library, ids, owner.Post());
    int answers = 0;
    session.onAnswer = [&answers] { ++answers; };

    // Open returns with its answer already applied, without the owner queue. Request 0 is the host
    // list; the refused port and the remote address never reach this server, so the open is
    // request 1.
    session.Open(SessionSetup(server.Url("/hosts.json")));
    ASSERT_NE(session.Current(), nullptr);
    EXPECT_EQ(session.Current()->user_data.hardNews, "Профилактика");
    const HttpRequest open = server.Requests().at(1);
    EXPECT_EQ(open.headers.at("x-last-common-id"), "-1");  // first start: nothing stored
    EXPECT_EQ(open.headers.at("x-last-personal-id"), "-1");
    EXPECT_EQ(open.headers.at("content-type"), "application/json; charset=windows-1251");
    EXPECT_EQ(open.body.rfind("{\"current_event\":\"teOpenSession\",\"reg_data\":{\"sessionid\":"
                              "\"20261213193005042007\",",
                              0),
              0u);
    EXPECT_NE(open.body.find(ToCp1251("\"customer\":\"DVK: Окна \\\"Север\\\"\"")),
              std::string::npos);

    // The server answers 42 at once and 41 after 400 ms, so the answers arrive in the opposite
    // order to the requests.
    session.Request(41, 7);
    session.Request(42, 7);
    ASSERT_TRUE(owner.WaitFor(2));
    EXPECT_EQ(session.Current()->general_info.last_id, 40);  // only the owner's thread applies
    // Run in arrival order, the late answer to 41 overwrites the answer to 42, leaving 100.
    // Together with the open, onAnswer has run three times.
    owner.RunAll();
    EXPECT_EQ(session.Current()->general_info.last_id, 100);
    EXPECT_EQ(session.Current()->user_data.hardNews, "");
    EXPECT_EQ(answers, 3);

    // The items reach the callback given to the library's constructor; item 40 has no text and
    // reads it as empty.
    session.ShowList(NewsListKind::Common);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Title, "Новая система");
    EXPECT_EQ(shown[0].Date, "2026-12-10");
    EXPECT_EQ(shown[1].Id, 40);
    EXPECT_EQ(shown[1].Text, "");

    session.Request(43, 7);  // still in flight when the session closes
    const auto closing = std::chrono::steady_clock::now();
    // Close must not wait out the 20 s poll: it cancels the poll and sends the close event. It
    // still saves the ids of the last Request, 43 and 7, though that request got no answer.
    session.Close();
    EXPECT_LT(ElapsedMs(closing), 2500);
    EXPECT_EQ(session.Current(), nullptr);
    EXPECT_TRUE(ids.saved);
    EXPECT_EQ(ids.stored.Common, 43);
    EXPECT_EQ(ids.stored.Personal, 7);
    const auto requests = server.Requests();
    const bool closeSent = std::any_of(requests.begin(), requests.end(), [](const auto& r) {
        return r.body.rfind("{\"current_event\":\"teCloseSession\"", 0) == 0;
    });
    EXPECT_TRUE(closeSent);
    EXPECT_EQ(owner.RunAll(), 0u);  // the cancelled poll answered nobody
}

// A server that answers 503 to everything leaves no answer, yet the stored ids are loaded and
// still saved unchanged at Close.
TEST(NewsSession, KeptIdentifiersAreSentAndAListNeedsAnAnswer) {
    HttpTestServer server([](const HttpRequest&) { return HttpReply{503, ""}; });
    HttpNotificationLibrary library(nullptr);
    MemoryIds ids;
    ids.stored = {12, 3};
    OwnerQueue owner;
    NewsSession session(library, ids, owner.Post());
    session.Open(SessionSetup(server.Url("/hosts.json")));
    EXPECT_EQ(session.Current(), nullptr);
    EXPECT_EQ(session.LastSeen().Common, 12);
    session.ShowList(NewsListKind::Personal);  // no answer: the list is not even asked for
    // The single request is the failed host list, so no news address was ever known.
    EXPECT_EQ(server.Requests().size(), 1u);
    session.Close();
    EXPECT_EQ(ids.stored.Common, 12);
}

// Each bad server: the service list and the news address it names, on one loopback server.
HttpReply BadServer(const HttpRequest& r, int port) {
    // Any /list/name not matched earlier points the session at this server's /name, so each bad
    // news answer has a list that names it. The https entry names this plain server, so no TLS
    // handshake can succeed.
    const std::string self = "http://127.0.0.1:" + std::to_string(port);
    const std::string& t = r.target;
    const auto hosts = [&](const std::string& address) {
        return HttpReply{200, "{\"hosts\":[\"" + address + "\"]}"};
    };
    if (t == "/list/not-json") return {200, "hosts: none"};
    if (t == "/list/nothing") return {200, R"({"hosts":[]})"};
    if (t == "/list/slow") return {200, R"({"hosts":[")" + self + "/empty\"]}", 5000};
    if (t == "/list/refused") return hosts("http://127.0.0.1:1/news");
    if (t == "/list/remote-http") return hosts("http://192.0.2.1/news");
    if (t == "/list/tls") return hosts("https://127.0.0.1:" + std::to_string(port) + "/good");
    if (t.rfind("/list/", 0) == 0) return hosts(self + "/" + t.substr(6));
    if (t == "/empty") return {200, ""};
    // cutShort announces 100 more bytes than are sent.
    if (t == "/truncated") return {200, R"({"hardNews":"x"})", 0, true};
    // 2 << 20 makes a 2 MiB value.
    if (t == "/huge") return {200, "{\"hardNews\":\"" + std::string(2 << 20, 'x') + "\"}"};
    if (t == "/not-json") return {200, "<html>Bad Gateway</html>"};
    if (t == "/slow") return {200, R"({"hardNews":"late"})", 5000};
    if (t == "/status-500") return {500, R"({"hardNews":"error page"})"};
    return {200, R"({"hardNews":"good"})"};
}

// With the two time-outs at 300 and 800 ms, each bad case must return from Open within 1500 ms and
// leave no answer. A poll must be accepted and the ids must still be saved on Close.
TEST(NewsSession, BadServersLeaveNoAnswerWithinTheTimeOut) {
    std::atomic<int> port{0};
    HttpTestServer server([&port](const HttpRequest& r) { return BadServer(r, port); });
    port = server.Port();
    const NewsTimeouts timeouts{300, 800};
    // /missing-list falls through to the default branch and gets a hardNews object, which names no
    // hosts.
    for (const char* list :
         {"/list/not-json", "/list/nothing", "/list/slow", "/list/refused", "/list/remote-http",
          "/list/tls", "/list/empty", "/list/truncated", "/list/huge", "/list/not-json",
          "/list/slow", "/list/status-500", "/missing-list"}) {
        SCOPED_TRACE(list);
        HttpNotificationLibrary library(nullptr, timeouts);
        MemoryIds ids;
        OwnerQueue owner;
        NewsSession session(library, ids, owner.Post());
        const auto start = std::chrono::steady_clock::now();
        session.Open(SessionSetup(server.Url(list)));
        EXPECT_LT(ElapsedMs(start), 1500);
        EXPECT_EQ(session.Current(), nullptr);
        session.Request(1, 1);
        session.Close();
        EXPECT_TRUE(ids.saved);
    }
    // The same library and server do answer a good address, so the rows above fail for
    // their own reason.
    HttpNotificationLibrary library(nullptr, timeouts);
    MemoryIds ids;
    OwnerQueue owner;
    NewsSession session(library, ids, owner.Post());
    // /list/good names /good, which the default branch answers with hardNews good.
    session.Open(SessionSetup(server.Url("/list/good")));
    ASSERT_NE(session.Current(), nullptr);
    EXPECT_EQ(session.Current()->user_data.hardNews, "good");
}

// Plain http is allowed only when the host itself is loopback: any 127 address, localhost or ::1.
// 127.0.0.1.example.ru is a domain name and is refused, and other schemes are refused whatever the
// host.
TEST(NewsAddress, PlainHttpOnlyOnLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://news.example.ru/api", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.1.2.3/", true},
        {"http://localhost/x", true},
        {"http://[::1]:81/", true},
        {"http://news.example.ru/api", false},
        {"http://127.0.0.1.example.ru/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
    };
    for (const Case& c : cases) EXPECT_EQ(NewsAddressAllowed(c.url), c.allowed) << c.url;
}

// ParseServiceList keeps only non-empty strings from hosts. It gives nothing for any other shape
// or for a host that is not valid UTF-8. ParseNewsList refuses a document without an items array,
// skips items that are not objects, and reads mistyped fields as 0 or empty.
TEST(NewsDocuments, ServiceAndNewsListsOfOtherShapesGiveNothing) {
    EXPECT_EQ(ParseServiceList(R"({"hosts":["https://a",1,"","https://b"]})"),
              (std::vector<std::string>{"https://a", "https://b"}));
    for (const char* bad : {"", "[]", R"({"hosts":"https://a"})", "{\"hosts\":[\"\xFF\"]}"})
        EXPECT_TRUE(ParseServiceList(bad).empty()) << bad;
    EXPECT_FALSE(ParseNewsList(R"({"items":{}})"));
    EXPECT_FALSE(ParseNewsList("not json"));
    const auto items = ParseNewsList(R"({"items":[7,{"id":"x","title":5,"date":"2026-01-02"}]})");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ((*items)[0].Id, 0);
    EXPECT_EQ((*items)[0].Title, "");
    EXPECT_EQ((*items)[0].Date, "2026-01-02");
}

}  // namespace
}  // namespace dvk
