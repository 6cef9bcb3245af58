/*
 * Drives one news session through a NotificationLibrary. state_ only moves forward, from
 * NotInitialised to Open to Closed, and every public method checks it first, so repeated or
 * out-of-order calls do nothing. Open fills request_ once, and later requests change only
 * current_event. Json turns request_ into the text to send, and Take keeps every readable answer
 * as current_.
 */
#include "news/news_session.h"

namespace dvk {

namespace {
// The library's time-out for an asynchronous send, in milliseconds.
constexpr int kAsyncTimeoutMs = 30000;
}  // namespace

NewsSession::NewsSession(NotificationLibrary& library, NewsIdStore& ids, PostToOwner post)
    : library_(library), ids_(ids), post_(std::move(post)) {}

NewsSession::~NewsSession() {
    // Nothing is freed for a session that was never opened or was already closed.
    if (state_ == State::Open) library_.Free();
}

// A firm text without a cp1251 form makes the request unsendable; the session goes on
// without the server rather than bother the user.
std::string NewsSession::Json() {
    try {
        return RequestJson(request_);
    } catch (const std::exception&) {
        // An empty result means "do not send", and every caller checks for it.
        return {};
    }
}

void NewsSession::Take(const std::string& answer) {
    // An unreadable answer leaves the previous answer in place and does not call onAnswer.
    if (auto read = ReadAnswer(answer)) {
        current_ = std::move(read);
        if (onAnswer) onAnswer();
    }
}

void NewsSession::Open(const NewsSessionSetup& setup) {
    if (state_ != State::NotInitialised) return;
    lastSeen_ = ids_.Load();
    // The session counts as open whatever Init returns.
    library_.Init(setup.serviceList, setup.configKey, kAsyncTimeoutMs, 0);
    state_ = State::Open;
    // The request starts from its defaults (product "DVK-KVR", zero numbers). Only the firm and
    // program fields are set here; Request and Close reuse them as they are.
    request_ = {};
    request_.current_event = TEventType::teOpenSession;
    TRegDataDTO& reg = request_.reg_data;
    reg.sessionid = setup.sessionId;
    reg.currentversion = setup.programVersion;
    reg.versiondate = setup.programDate;
    reg.customer = "DVK: " + setup.firm.Name;
    reg.contact = setup.firm.Address;
    reg.email = setup.firm.EMail;
    reg.phone = setup.firm.PhoneLine;
    const std::string json = Json();
    if (!json.empty()) Take(library_.ExecutePost("", json, lastSeen_.Common, lastSeen_.Personal));
}

void NewsSession::Request(int lastCommonId, int lastPersonalId) {
    if (state_ != State::Open) return;
    // These are stored before sending, so Close saves what the window gave last even when no
    // answer comes.
    lastSeen_ = {lastCommonId, lastPersonalId};
    const std::string json = Json();
    if (json.empty()) return;
    // The callback holds only a weak pointer. Once the session is destroyed, self_ is gone and
    // lock() gives null, so a late answer is dropped. post_ is copied into the callback so the
    // library's thread never reads the session.
    std::weak_ptr<NewsSession*> self = self_;
    library_.ExecutePostAsync("", json, lastCommonId, lastPersonalId,
                              [self, post = post_](bool ok, const std::string& answer) {
                                  // A failed send changes nothing. Otherwise the answer is carried
                                  // to the owner's thread before the session is touched.
                                  if (!ok) return;
                                  post([self, answer] {
                                      // The IsOpen check also drops an answer that arrives after
                                      // Close.
                                      if (auto session = self.lock();
                                          session && (*session)->IsOpen())
                                          (*session)->Take(answer);
                                  });
                              });
}

void NewsSession::ShowList(NewsListKind kind) {
    if (state_ == State::Open && current_) library_.ShowNewsList(kind);
}

void NewsSession::Close() {
    if (state_ != State::Open) return;
    // Only the event changes; the closing request carries the same registration data and the
    // last-seen identifiers.
    request_.current_event = TEventType::teCloseSession;
    const std::string json = Json();
    if (!json.empty()) library_.ExecutePost("", json, lastSeen_.Common, lastSeen_.Personal);
    // The answer to the closing request is not read, and the current answer is dropped.
    current_.reset();
    ids_.Save(lastSeen_);
    library_.Free();
    state_ = State::Closed;
}

}  // namespace dvk
